#ifndef QUORVANE_CLIENT_VIEW_FINDTEXTDIALOG_H
#define QUORVANE_CLIENT_VIEW_FINDTEXTDIALOG_H

#include <QDialog>
#include <QWebEnginePage>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWebEngineView;

// "Find Text" for a web page: finds the typed text in the view's page
// forward or backward, with or without regard to case, and says so when
// there is none. It stays open for the next search; Close accepts it.
class FindTextDialog : public QDialog
{
    Q_OBJECT

public:
    // The view is also the dialog's parent.
    explicit FindTextDialog(QWebEngineView* view);

    // The engine's find flags of the options as they are now.
    QWebEnginePage::FindFlags getFindFlags() const;

public slots:
    void find();

private:
    void initializeLayout();

    QWebEngineView* const m_view;
    QLineEdit* const m_findTextLineEdit;
    QRadioButton* const m_searchForwardRadioButton;
    QRadioButton* const m_searchBackwardRadioButton;
    QRadioButton* const m_caseInsensitiveRadioButton;
    QRadioButton* const m_caseSensitiveRadioButton;
    QPushButton* const m_findPushButton;
    QPushButton* const m_closePushButton;
};

#endif
