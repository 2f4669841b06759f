#ifndef QUORVANE_CLIENT_WIZARD_KEYUSERWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_KEYUSERWIZARDPAGE_H

#include <QList>
#include <QWizardPage>

class QListWidgetItem;
class SelectUsersWidget;

// Where the holders of a key for one document or folder are recorded: the
// key table, its user column and the column of the object the key opens.
struct KeyHolderColumns
{
    char const* userColumn;
    char const* table;
    char const* objectColumn;
};

// The page of a create-key wizard on which the owner picks the users who are
// to receive a copy of the new key. It embeds a user picker that never
// offers the logged-on user nor anyone who already holds a key for the same
// object (a second key would hide behind the first in the holder's keyring).
// When the current holders cannot be read, the page stays incomplete and
// says so, rather than offering them again.
class KeyUserWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    // Every item of the picker's selected-users list, each a UserType item
    // holding its User under UserRole.
    QList<QListWidgetItem*> selectedItems() const;
    SelectUsersWidget* getSelectUsersWidget() const { return m_selectUsersWidget; }
    // Whether the users who already hold a key could be read and are left out.
    bool areKeyHoldersExcluded() const;

    // Complete with one user or more, once the holders are known.
    bool isComplete() const override;
    // Tells the user when the holders could not be read.
    void initializePage() override;
    // The selection survives going Back.
    void cleanupPage() override;

public slots:
    // The picker's modes: a group list chosen (1, 2) or the selected list
    // become empty or not (11, 12) may change completeness.
    void setMode(int mode);

protected:
    KeyUserWizardPage(QWidget* parent, QString const& title, QString const& subTitle);

    // Leaves out the holders of a key for the object and the logged-on user,
    // then lists the home groups.
    void initializeWidgets(KeyHolderColumns const& holders, unsigned objectId);

private:
    SelectUsersWidget* const m_selectUsersWidget;
    bool m_keyHoldersExcluded;
};

#endif
