/*
 * Sets up a name and description form for a group, reads it back for callers and lets derived
 * dialogs fill it beforehand.
 */
#include "gui/dialog/creategroupdialog.h"

#include <QIcon>

namespace {

int const GroupDialogMinimumWidth = 300;

} // namespace

CreateGroupDialog::CreateGroupDialog(QWidget* parent)
    : QDialog(parent)
    , m_form(*this, {tr("GroupName"), tr("GroupDescription"), tr("Ok"), tr("Cancel")})
{
    // A derived constructor runs after this body, so a title or icon set there replaces these.
    setWindowTitle(QDialog::tr("CreateGroupDialogWindowTitle"));
    setWindowIcon(QIcon(":icons/32x32/users_add.png"));
    setMinimumWidth(GroupDialogMinimumWidth);
}

CreateGroupDialog::~CreateGroupDialog() = default;

QString CreateGroupDialog::getGroupName() const
{
    return m_form.name();
}

QString CreateGroupDialog::getGroupDescription() const
{
    return m_form.description();
}

void CreateGroupDialog::setNameText(QString const& text)
{
    m_form.setName(text);
}

void CreateGroupDialog::setDescriptionText(QString const& text)
{
    m_form.setDescription(text);
}
