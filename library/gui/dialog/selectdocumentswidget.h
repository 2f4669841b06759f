#ifndef QUORVANE_GUI_DIALOG_SELECTDOCUMENTSWIDGET_H
#define QUORVANE_GUI_DIALOG_SELECTDOCUMENTSWIDGET_H

#include "document.pb.h"
#include "documents.pb.h"
#include "folder.pb.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <set>
#include <vector>

class Mode;
class PickedLists;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

// Lets the user choose documents of his own from anywhere in his folder
// tree: he walks the folders (double-click, Back, Home, Forward), includes
// folders, which lists their documents as unselected, and moves documents
// between the unselected and the selected list. Every query is a direct
// exchange with the server. The controls are made without a parent and the
// widget never shows itself: the dialog or page that embeds it takes the
// layout from getLayout().
class SelectDocumentsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SelectDocumentsWidget(QWidget* parent);
    ~SelectDocumentsWidget() override;

    QHBoxLayout* getLayout() const;

    void setUserId(unsigned int userId);
    // Never lists the document; call before init().
    void addExcludedDocument(unsigned int documentId);
    // Puts the document into the selected list unless it is there already.
    void addDocument(Document const& document);

    // Every item of the selected list.
    QList<QListWidgetItem*> selectedItems() const;
    // The documents of the selected list, in its order.
    Documents selectedDocuments() const;
    // Empties the unselected list and the folder list.
    void clear();

public slots:
    // Forgets the walk and lists the top-level folders.
    void init();
    void folderItemDoubleClicked(QListWidgetItem* item);

signals:
    void setMode(int mode);

private slots:
    void enterMode(int mode);
    void undoSelectFolder();
    void selectHomeFolder();
    void redoSelectFolder();
    void foldersListWidgetItemSelectionChanged();
    void include();
    void includeAll();

private:
    void initializeMode();
    void initializeWindow();
    void initializeLayout();

    void selectFolder(unsigned int folderId);
    // Appends the folder's documents to `found`; false when they could not
    // be read.
    bool readFolderDocuments(Folder const& folder, std::vector<Document>& found) const;
    // Lists each document in the unselected list, unless listed already.
    void includeDocuments(std::vector<Document> const& documents);
    void includeDocument(Document const& document);
    bool isDocumentAdded(Document const& document) const;

    // Controls and layouts have no parent until the embedding dialog or page
    // installs the layout; the widget deletes whatever it still owns then.
    QListWidget* m_foldersListWidget;
    QPushButton* m_includePushButton;
    QToolButton* m_backToolButton;
    QToolButton* m_homeToolButton;
    QToolButton* m_forwardToolButton;
    QPushButton* m_includeAllPushButton;
    QLabel* m_unselectedDocumentsLabel;
    QListWidget* m_unselectedDocumentsListWidget;
    QPushButton* m_addPushButton;
    QPushButton* m_addAllPushButton;
    QLabel* m_selectedDocumentsLabel;
    QListWidget* m_selectedDocumentsListWidget;
    QPushButton* m_removePushButton;
    QPushButton* m_removeAllPushButton;
    PickedLists* m_pickedLists;
    // Null once the embedding dialog or page has deleted it.
    QPointer<QHBoxLayout> m_topLayout;
    unsigned int m_userId;
    std::set<std::uint32_t> m_excludedDocumentIds;
    Mode* m_mode;
    // Loaded once: each listed document shares it.
    const QIcon m_documentIcon;
    std::vector<std::uint32_t> m_backStack;
    std::vector<std::uint32_t> m_forwardStack;
};

#endif
