#ifndef QUORVANE_CLIENT_VIEW_EDITORSBEFOREDELETION_H
#define QUORVANE_CLIENT_VIEW_EDITORSBEFOREDELETION_H

#include <cstdint>

// A browser asks these once the user has confirmed a delete and before it
// sends it: each open editor of the record that holds unsaved changes comes
// to the front and asks whether to save them, Save, Discard or Cancel. The
// questions are asked here and not when the windows close: a successful
// delete closes them while the bus delivers its reply, where no box may
// open, and a save could only fail there. False, after the first editor
// whose question was cancelled or whose save was not made, when nothing is
// to be sent; the editors asked before it keep what they saved.
namespace deletion {

bool SettleDocumentEditors(std::uint32_t documentId);
bool SettleMessageEditors(std::uint32_t messageId);

} // namespace deletion

#endif
