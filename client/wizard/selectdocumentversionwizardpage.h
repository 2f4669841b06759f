#ifndef QUORVANE_CLIENT_WIZARD_SELECTDOCUMENTVERSIONWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTDOCUMENTVERSIONWIZARDPAGE_H

#include <QWizardPage>

class QListWidgetItem;
class QRadioButton;
class RevisionHistoryListWidget;

// Whether a document key opens the current version of its document or one
// earlier revision of it. Fields: "currentVersion" and "previousVersion"
// (bool), "revisionDateTime" and "revisionSysStart" (QString, empty unless
// a revision is chosen). Choosing the previous version asks the server for
// the document's earlier revisions, newest first; when there is none, or
// the question fails, the page goes back to the current version.
class SelectDocumentVersionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SelectDocumentVersionWizardPage(QWidget* parent, unsigned int documentId);

    void cleanupPage() override;

    // The chosen revision's item, or null when none is chosen.
    QListWidgetItem* revisionHistoryListWidgetItem() const;

private slots:
    void toggleCurrentVersion(bool state);

private:
    void initializeWindow();
    void initializeWidgets();
    // Lists the document's earlier revisions; false when there are none,
    // or when they could not be read, which the user is told.
    bool listRevisions();

    unsigned int const m_documentId;
    QRadioButton* const m_currentVersionRadioButton;
    QRadioButton* const m_previousVersionRadioButton;
    RevisionHistoryListWidget* const m_revisionHistoryListWidget;
};

#endif
