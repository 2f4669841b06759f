/*
 * Builds the rows of the permission tabs and writes permission bits, each through a MessageWriter
 * made for that one call.
 */
#include "dialog/createmessagepermissions.h"

#include "core/proxy/messagewriter.h"

#include <QCheckBox>
#include <QFormLayout>

namespace createmessage {

QFormLayout* AddFormLayout(QWidget* tab)
{
    auto* const form = new QFormLayout(tab);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return form;
}

QCheckBox* AddCheckBoxRow(QFormLayout* form, QString const& text, bool checked)
{
    // Made without a parent: addRow hands it to the widget that holds the form, which then owns
    // it.
    auto* const box = new QCheckBox;
    box->setChecked(checked);
    form->addRow(text, box);
    return box;
}

void WritePermission(vesk::Message* message, MessageProxy::Permission permission, int state)
{
    MessageWriter(*message).setPermission(permission, state == Qt::Checked);
}

void ForcePermission(
    vesk::Message* message, QCheckBox* box, MessageProxy::Permission permission, bool granted, bool enabled)
{
    MessageWriter(*message).setPermission(permission, granted);
    // If this changes the box, its stateChanged slot writes the same bit again; if not, no signal
    // comes and the write above is the only one.
    box->setChecked(granted);
    box->setEnabled(enabled);
}

} // namespace createmessage
