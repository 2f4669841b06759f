#ifndef QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTSELECTDOCUMENTWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTSELECTDOCUMENTWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

#include <optional>

class QDateTime;
class QDateTimeEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

// The restore-document wizard's choice of a deleted document and one of its
// revisions: the user's documents deleted within a time window, the
// revisions of the one clicked, and whether it goes back into the folder
// that held it or into one chosen on the next page.
class RestoreDocumentSelectDocumentWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentSelectDocumentWizardPage(QWidget* parent);

    // Empties the page and lists the documents deleted within the window.
    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override;

public slots:
    // Shows the revision read-only.
    void revisionsListWidgetItemDoubleClicked(QListWidgetItem* item);

private slots:
    void fromDateTimeChanged(QDateTime const& dateTime);
    void toDateTimeChanged(QDateTime const& dateTime);
    // Lists the revisions of the clicked row's document, newest first.
    void documentsTableWidgetItemClicked(QTableWidgetItem* item);

private:
    // The document and revision selected, with the folder that held the
    // document.
    struct Choice
    {
        unsigned documentId;
        QString documentName;
        unsigned folderId;
        QString sysEnd;
    };

    void initializeWidgets();
    void initializeLayout();
    std::optional<Choice> choice() const;
    void populateDeletedDocumentsTable(QString const& fromUtc, QString const& toUtc);
    void resetFolderChoice();
    // Moves the choice to a folder picked by hand when the folder that held
    // the document is gone; asks the server once per clicked document.
    void requireFolderChoiceIfGone(unsigned folderId) const;

    QDateTimeEdit* const m_fromDateTimeEdit;
    QDateTimeEdit* const m_toDateTimeEdit;
    QTableWidget* const m_documentsTableWidget;
    QListWidget* const m_revisionsListWidget;
    QRadioButton* const m_originalFolderRadioButton;
    QRadioButton* const m_selectedFolderRadioButton;
    // The folder whose presence was last asked for, and the answer.
    mutable std::optional<unsigned> m_checkedFolderId;
    mutable bool m_checkedFolderGone;
};

#endif
