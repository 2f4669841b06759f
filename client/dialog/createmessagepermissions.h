#ifndef QUORVANE_CLIENT_DIALOG_CREATEMESSAGEPERMISSIONS_H
#define QUORVANE_CLIENT_DIALOG_CREATEMESSAGEPERMISSIONS_H

#include "core/proxy/messageproxy.h"

class QCheckBox;
class QFormLayout;
class QString;
class QWidget;

namespace vesk {
class Message;
}

// What the tabs of the create-message dialog share: their form and the
// permission check boxes, each of which writes one bit of the message's
// permission word as soon as it changes.
namespace createmessage {

// A form on `tab`, left-aligned and vertically centred, whose expanding
// fields may grow.
QFormLayout* AddFormLayout(QWidget* tab);

// Appends the row "text | check box" to the form; the box starts `checked`.
QCheckBox* AddCheckBoxRow(QFormLayout* form, QString const& text, bool checked);

// Sets the permission bit exactly when `state` is Qt::Checked.
void WritePermission(vesk::Message* message, MessageProxy::Permission permission, int state);

// Writes the bit and shows it in its box, which the user may change only
// when `enabled`.
void ForcePermission(
    vesk::Message* message, QCheckBox* box, MessageProxy::Permission permission, bool granted, bool enabled);

} // namespace createmessage

#endif // QUORVANE_CLIENT_DIALOG_CREATEMESSAGEPERMISSIONS_H
