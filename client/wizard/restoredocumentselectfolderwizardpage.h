#ifndef QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTSELECTFOLDERWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTSELECTFOLDERWIZARDPAGE_H

#include <QWizardPage>

#include <vector>

class QListWidget;
class QListWidgetItem;
class QToolButton;

// The restore-document wizard's folder chosen by hand: a small browser over
// the user's own folders with Back, Home and Forward. The folder selected
// in the list takes the document; with nothing selected at the home
// folder's listing, the home folder does.
class RestoreDocumentSelectFolderWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentSelectFolderWizardPage(QWidget* parent);

    // Starts afresh at the home folder's listing.
    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    // Lists the folders inside folderId; once they are listed, folderId is
    // the folder being browsed.
    void selectFolder(unsigned folderId);
    // The home folder is being browsed and the user has not moved since.
    bool isHomeFolderSelected() const;

public slots:
    void folderItemClicked(QListWidgetItem* item);
    void folderItemDoubleClicked(QListWidgetItem* item);

private slots:
    void undoSelectFolder();
    void selectHomeFolder();
    void redoSelectFolder();

private:
    void initializeWindow();
    void initializeLayout();

    QListWidget* const m_foldersListWidget;
    QToolButton* const m_backToolButton;
    QToolButton* const m_homeToolButton;
    QToolButton* const m_forwardToolButton;
    // The folders browsed, the one shown last; and those left with Back.
    std::vector<unsigned> m_backHistory;
    std::vector<unsigned> m_forwardHistory;
};

#endif
