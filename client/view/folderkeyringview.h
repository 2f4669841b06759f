#ifndef QUORVANE_CLIENT_VIEW_FOLDERKEYRINGVIEW_H
#define QUORVANE_CLIENT_VIEW_FOLDERKEYRINGVIEW_H

#include "view/keyringview.h"

#include "folderkey.pb.h"

#include <google/protobuf/repeated_field.h>

#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QTreeView>

#include <cstdint>
#include <string>

namespace google::protobuf {
class MessageLite;
}

class FolderKeyItemModel;
class FolderKeyringView;
class QAction;

// The tree of a folder keyring window: whole rows, one at a time; a press
// beside the rows leaves no row selected and none current.
class FolderKeyringPaneTreeView : public KeyringPaneTreeView
{
    Q_OBJECT

public:
    explicit FolderKeyringPaneTreeView(FolderKeyringView* parent);
};

// The window in which the owner of a folder manages the keys that grant
// other users the folder: one row per holder with the key's active status,
// months, weekdays, hours, time zone, session duration, expiration date and
// permissions. New keys are made with the create-folder-key wizard and
// inserted at once; edits (the boxes of a row and the four Set wizards) stay
// in the window until Save, and a row shows whether it differs from the key
// as last loaded or saved. Rows of keys that can never admit anyone are grey.
// The window follows the replies of every window on the bus to its folder's
// keys, so keys that others insert appear here too.
class FolderKeyringView : public KeyringView
{
    Q_OBJECT

public:
    FolderKeyringView(unsigned int folderId, QString const& folderName, QWidget* parent);
    ~FolderKeyringView() override;

    unsigned int getFolderId() const;
    QString getFolderName() const;
    FolderKeyItemModel* getFolderKeyItemModel() const;

    // Adds the key as a saved row; a holder who has a row already keeps it.
    void addFolderKey(FolderKey const& key);
    // Adds each key so, in their order, taking them over.
    void addFolderKeys(google::protobuf::RepeatedPtrField<FolderKey> keys);

protected slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

protected:
    void handleReply(common::Opcode majorOpcode,
                     common::Opcode minorOpcode,
                     std::string const& request,
                     common::Ercode majorErcode,
                     common::Ercode minorErcode,
                     std::string const& reply) override;
    void initializeStandardToolBar() override;
    void initializeFileMenu() override;
    virtual void initializeWindow();

    bool isModified() override;

private slots:
    void newKey();
    void revertKey() override;
    void revertAllKeys() override;
    void saveKey() override;
    void saveAllKeys() override;
    void deleteKey() override;
    void viewMonthsToggled(bool checked) override;
    void viewDaysToggled(bool checked) override;
    void viewPermissionsToggled(bool checked) override;
    void activated(QModelIndex index);
    void clicked(QModelIndex index);
    void expanded(QModelIndex index);
    void setActiveHours() override;
    void setSessionDuration() override;
    void setExpirationDate() override;
    void setPasscode() override;

private:
    void initializeFolderKeyringPaneTreeView();

    void revertKeyAtRow(int row);
    void saveKeyAtRow(int row);
    void deleteKeyAtRow(int row);
    bool getCurrentRow(int& row);
    void decorateKeyRow(int row) override;

    // The key a row shows now, with its check boxes applied.
    FolderKey rowKey(int row) const;
    // Writes an edited or reverted key into its row and marks the row.
    void showEditedKey(int row, FolderKey const& key);
    // Runs one Set wizard on the current row's key: `ask` changes the key
    // through its writer and returns whether the wizard changed anything.
    template <typename Ask>
    void editCurrentKey(Ask ask);

    void insertFolderKeyReplyHandler(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     std::string const& request,
                                     common::Ercode majorErcode,
                                     common::Ercode minorErcode,
                                     std::string const& reply);
    void updateFolderKeyReplyHandler(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     std::string const& request,
                                     common::Ercode majorErcode,
                                     common::Ercode minorErcode,
                                     std::string const& reply);
    void deleteFolderKeyReplyHandler(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     std::string const& request,
                                     common::Ercode majorErcode,
                                     common::Ercode minorErcode,
                                     std::string const& reply);

    unsigned int const m_folderId;
    QString const m_folderName;
    FolderKeyItemModel* const m_folderKeyItemModel;
    FolderKeyringPaneTreeView* const m_folderKeyringPaneTreeView;
    QAction* const m_newAction;
    // The key of each holder as last loaded or saved, by user id.
    QMap<std::uint32_t, FolderKey> m_folderKeyMap;
};

#endif
