#ifndef QUORVANE_GUI_DIALOG_DOCUMENTREVISIONDIALOG_H
#define QUORVANE_GUI_DIALOG_DOCUMENTREVISIONDIALOG_H

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class TextReader;

// A revision's sys_end text of the server (UTC) as the user reads it: local
// time to the second; empty when the text does not start with a date and
// time.
QString LocalRevisionText(QString const& sysEnd);

// One revision of a document, read-only: the document's name and the
// revision's time in the title, the revision's rich text in the body, and a
// Close button. Sends and receives nothing; its opener fetches the texts.
// The body is another user's text: it is shown by a text reader, which loads
// no local files it names and bounds how deeply it nests.
class DocumentRevisionDialog : public QDialog
{
    Q_OBJECT

public:
    // documentRevision is the revision's timestamp text in UTC as the server
    // wrote it; documentBody is the revision's HTML.
    DocumentRevisionDialog(QString const& documentName,
                           QString const& documentRevision,
                           QString const& documentBody,
                           QWidget* parent);

private:
    void initializeTitle();
    void initializeLayout();
    void initializeBody();

    const QString m_documentName;
    const QString m_documentRevision;
    const QString m_documentBody;
    TextReader* const m_textReader;
    QDialogButtonBox* const m_buttonBox;
};

#endif
