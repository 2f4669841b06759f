#ifndef QUORVANE_CLIENT_VIEW_DOCUMENTKEYRINGVIEW_H
#define QUORVANE_CLIENT_VIEW_DOCUMENTKEYRINGVIEW_H

#include "view/keyringview.h"

#include "documentkey.pb.h"

#include <google/protobuf/repeated_field.h>

#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QTreeView>
#include <QVariant>

#include <string>

class DocumentKeyItemModel;
class DocumentKeyWriter;
class DocumentKeyringView;

namespace google::protobuf {
class MessageLite;
}

// The tree of a document keyring: whole rows, one at a time. A press where
// there is no row leaves the tree without a current key.
class DocumentKeyringPaneTreeView : public KeyringPaneTreeView
{
    Q_OBJECT

public:
    explicit DocumentKeyringPaneTreeView(DocumentKeyringView* parent);
};

// The keys that the owner of one document grants on it, one row per holder.
// The owner creates keys through the create-key wizard, edits them in place
// (the check boxes of the rows, the Set wizards) and saves, reverts or
// deletes them. The window remembers each holder's key as last loaded or
// saved, marks the rows that differ from it and greys the keys that can
// never admit anyone. Everything it changes goes down the bus; it applies
// the replies of its document's keys, whichever window sent them.
class DocumentKeyringView : public KeyringView
{
    Q_OBJECT

public:
    DocumentKeyringView(unsigned int documentId, QString const& documentName, QWidget* parent);
    ~DocumentKeyringView() override;

    unsigned int getDocumentId() const;
    QString getDocumentName() const;
    DocumentKeyItemModel* getDocumentKeyItemModel();

    // Adds one key as a saved row, unless its holder has a row already or
    // it is a key of another document.
    void addDocumentKey(DocumentKey const& key);
    // Adds each key so, in their order, taking them over.
    void addDocumentKeys(google::protobuf::RepeatedPtrField<DocumentKey> keys);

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
    void initializeEditMenu() override;
    virtual void initializeWindow();

    bool isModified() override;

private slots:
    void newKey();
    void closeKeyring();
    void saveKey() override;
    void saveAllKeys() override;
    void revertKey() override;
    void revertAllKeys() override;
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
    void setDocumentVersion();

private:
    void initializeDocumentKeyringPaneTreeView();

    void saveKeyAtRow(int row);
    void revertKeyAtRow(int row);
    void deleteKeyAtRow(int row);
    bool getCurrentRow(int& row);
    void decorateKeyRow(int row) override;

    // The key a row shows now, with its check boxes applied.
    DocumentKey rowKey(int row) const;
    // The key the row shows and its holder's saved key; false when there is
    // no such row or its holder has no saved key.
    bool rowKeys(int row, DocumentKey& shown, DocumentKey& saved) const;
    // Runs a row operation on the current row, or on every row.
    void atCurrentRow(void (DocumentKeyringView::*operation)(int));
    void atEveryRow(void (DocumentKeyringView::*operation)(int));
    // Writes an edited key into its row and marks the row.
    void showEditedKey(int row, DocumentKey const& key);
    // Runs one Set wizard on the current row's key: `ask` changes the key
    // through its writer and returns whether the wizard changed anything.
    using Ask = bool (DocumentKeyringView::*)(DocumentKeyWriter&, QString const&, QString const&);
    void editCurrentKey(Ask ask);
    bool askDocumentVersion(DocumentKeyWriter& writer, QString const& objectName, QString const& userName);

    void insertDocumentKeyReplyHandler(common::Opcode majorOpcode,
                                       common::Opcode minorOpcode,
                                       std::string const& request,
                                       common::Ercode majorErcode,
                                       common::Ercode minorErcode,
                                       std::string const& reply);
    void updateDocumentKeyReplyHandler(common::Opcode majorOpcode,
                                       common::Opcode minorOpcode,
                                       std::string const& request,
                                       common::Ercode majorErcode,
                                       common::Ercode minorErcode,
                                       std::string const& reply);
    void deleteDocumentKeyReplyHandler(common::Opcode majorOpcode,
                                       common::Opcode minorOpcode,
                                       std::string const& request,
                                       common::Ercode majorErcode,
                                       common::Ercode minorErcode,
                                       std::string const& reply);

    unsigned int const m_documentId;
    QString const m_documentName;
    DocumentKeyItemModel* const m_documentKeyItemModel;
    DocumentKeyringPaneTreeView* const m_documentKeyringPaneTreeView;
    QAction* const m_newAction;
    QAction* const m_setDocumentVersionAction;
    // Each holder's key as loaded or last saved, under the holder's user id,
    // in a variant: a row loaded from the key shares it.
    QMap<quint32, QVariant> m_documentKeyMap;
};

#endif
