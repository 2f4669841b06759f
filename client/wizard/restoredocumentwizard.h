#ifndef QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTWIZARD_H
#define QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTWIZARD_H

#include "folder.pb.h"

#include <QString>
#include <QWizard>

#include <optional>
#include <string>

// Lets the logged-on user bring back a document he deleted: the deleted
// document and one of its revisions, then the folder it reappears in. The
// wizard only collects the choice; its opener sends the restore request.
// The pages share the choice through the five properties below.
class RestoreDocumentWizard : public QWizard
{
    Q_OBJECT
    Q_PROPERTY(unsigned documentId READ getDocumentId WRITE setDocumentId)
    Q_PROPERTY(QString documentName READ getDocumentName WRITE setDocumentName)
    Q_PROPERTY(QString documentSysEnd READ getDocumentSysEnd WRITE setDocumentSysEnd)
    Q_PROPERTY(unsigned documentFolderId READ getDocumentFolderId WRITE setDocumentFolderId)
    Q_PROPERTY(QString documentFolderName READ getDocumentFolderName WRITE setDocumentFolderName)

public:
    enum PageId
    {
        IntroductionPage = 0,
        SelectDocumentPage = 1,
        SelectFolderPage = 2,
        ConfirmationPage = 3
    };

    explicit RestoreDocumentWizard(QWidget* parent);

    unsigned getDocumentId() const;
    void setDocumentId(unsigned documentId);
    QString getDocumentName() const;
    void setDocumentName(QString const& documentName);
    // The sys_end text of the chosen revision, exactly as the server wrote it.
    QString getDocumentSysEnd() const;
    void setDocumentSysEnd(QString const& documentSysEnd);
    // 0 is the home folder, which has no name.
    unsigned getDocumentFolderId() const;
    void setDocumentFolderId(unsigned documentFolderId);
    QString getDocumentFolderName() const;
    void setDocumentFolderName(QString const& documentFolderName);

    // A document and one of its revisions are chosen.
    bool hasChosenRevision() const;
    // A document, a revision and a destination are chosen.
    bool hasCompleteRestoreProperties() const;
    // Forgets the choice: every property back to 0 or empty.
    void clearRestoreProperties();

    // Whether the logged-on user's folder (0 = home) holds one or more
    // documents of that name; nothing when the look-up failed, which is
    // logged and keeps the caller's page where it is.
    static std::optional<bool> IsFolderParentOfDocument(unsigned folderId, std::string const& documentName);
    // The logged-on user's folder of that id, with folder_id 0 when he has
    // none such; nothing when the look-up failed (logged).
    static std::optional<Folder> GetFolder(unsigned folderId);

private:
    unsigned m_documentId;
    QString m_documentName;
    QString m_documentSysEnd;
    unsigned m_documentFolderId;
    QString m_documentFolderName;
};

// The restore-document wizard that holds a page, given the page's wizard().
RestoreDocumentWizard* RestoreWizardOf(QWizard* wizard);

#endif
