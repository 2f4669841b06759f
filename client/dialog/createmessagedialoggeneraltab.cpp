/*
 * Builds the form for the subject and the read-only switch and passes the user's edits on as this
 * tab's own signals, so a listener needs no access to the two widgets.
 */
#include "dialog/createmessagedialoggeneraltab.h"

#include "dialog/createmessagepermissions.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

CreateMessageDialogGeneralTab::CreateMessageDialogGeneralTab(vesk::Message* /*message*/, QWidget* parent)
    : QWidget(parent)
    , m_messageSubjectLineEdit(new QLineEdit(this))
    , m_messageReadOnlyCheckBox(new QCheckBox(this))
{
    m_messageSubjectLineEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);

    QFormLayout* const form = createmessage::AddFormLayout(this);
    form->addRow(tr("MessageSubject"), m_messageSubjectLineEdit);
    form->addRow(tr("MessageReadOnly"), m_messageReadOnlyCheckBox);
    setFocusProxy(m_messageSubjectLineEdit);

    // Signal to signal, with no slot between: textEdited fires for the user's typing but not for
    // setText, so filling the field from code would tell the listeners nothing.
    connect(m_messageSubjectLineEdit, &QLineEdit::textEdited, this,
            &CreateMessageDialogGeneralTab::messageSubjectTextEdited);
    connect(m_messageReadOnlyCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged);
}

CreateMessageDialogGeneralTab::~CreateMessageDialogGeneralTab() = default;
