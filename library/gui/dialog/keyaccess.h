#ifndef QUORVANE_GUI_DIALOG_KEYACCESS_H
#define QUORVANE_GUI_DIALOG_KEYACCESS_H

#include "documentkey.pb.h"
#include "folderkey.pb.h"

class AbstractViewWindow;
class QWidget;

// Accepting a key at the moment its holder uses it, shared by every window
// that opens a document or a folder through a key. The key's conditions are
// judged now; a key that may not be used is refused with a warning box that
// names its first condition, in the order not active, month, day, hours,
// expired, no view permission (an elapsed session alone refuses nothing).
// A key with a passcode then asks for it on the keypad: a cancel ends
// silently, a wrong passcode, or a stored one that cannot be checked, ends
// with a warning. Boxes and keypad are modal to `window`. True when the
// caller may go on.
bool ConfirmKeyAccess(QWidget* window, DocumentKey const& documentKey);
// The same for a folder key. After a passcode was accepted, the keypad is
// given the chance to leave the screen before the caller's listings start.
bool ConfirmKeyAccess(QWidget* window, FolderKey const& folderKey);

// Opens a document through a document key: once the key is accepted, the
// window sends the document's select request carrying the key (tagged as an
// opening through a key, for the document editor's manager), pinned to the
// key's revision when it names one; then, for a key its holder had not
// opened yet, the key's update that clears that mark, both under a wait
// cursor. A revision text that is not a timestamp refuses the key before
// anything is asked or sent. True when the select was sent.
bool OpenDocumentThroughKey(AbstractViewWindow* window, DocumentKey const& documentKey);

#endif
