#ifndef QUORVANE_GUI_ABSTRACT_SEARCHDIALOG_H
#define QUORVANE_GUI_ABSTRACT_SEARCHDIALOG_H

#include "gui/abstract/editingdialog.h"
#include "gui/abstract/matchmarks.h"
#include "gui/abstract/matchsearch.h"

#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;

// What the find and the replace dialog share: the text to look for, the
// direction, case and whole-word options, Find (the next match from where the
// last one ended, without wrapping round) and Find All (every match from the
// start of the text, marked in light gray where the view shows it, the text
// edit's cursor on the last). A long text is searched from the event loop, a
// bar showing how far the search has come and the buttons that search off
// meanwhile; closing the dialog stops it. The dialog works on one text edit
// for one modal run; when it goes, the marks go and the text edit's cursor is
// put back where it was before the dialog opened.
class SearchDialog : public EditingDialog
{
    Q_OBJECT

public:
    SearchDialog(QTextEdit& textEdit, QWidget* parent);
    ~SearchDialog() override;

    // The document's find flags of the options as they are now.
    QTextDocument::FindFlags getFindFlags() const;

protected slots:
    virtual void textChanged(QString const& text);
    virtual void find();
    virtual void findAll();

protected:
    virtual void connectSignals();
    // Switches off the buttons that search while a search runs, and shows
    // the bar.
    virtual void setSearching(bool searching);
    // The same, the bar busy, while a change the search found is made.
    void setChanging(bool changing);

    // Searches the text edit's document from `from` with the current options;
    // a null cursor when nothing more matches.
    QTextCursor findFrom(QTextCursor const& from) const;
    // Searches the text edit's document for every match from its start with
    // the current options (with `replacement`, those Replace All replaces:
    // see MatchSearch), and calls `found` once all are in `m_search`: at once
    // for a short text, otherwise from the event loop. Nothing is found with
    // Search backward. A search already running stops.
    void searchAll(std::optional<QString> replacement, std::function<void()> found);

    // The layout pieces both dialogs arrange: the row of a label, a line edit
    // and two buttons; the two boxed option pairs, the whole-word box, the
    // sunken line and the Close row below the framed block; the window's
    // title, icon and width.
    static QHBoxLayout* createEntryRow(QLabel* label, QLineEdit* lineEdit, QPushButton* first, QPushButton* second);
    void layOut(QLayout* framedBlock, QString const& title, QString const& iconPath);
    static QFrame* createSunkenLine();

    QLabel* const m_findWhatLabel;
    QTextEdit& m_textEdit;
    QTextCursor const m_savedCursor;
    QTextCursor m_searchCursor;
    QLineEdit* const m_findTextLineEdit;
    QRadioButton* const m_searchForwardRadioButton;
    QRadioButton* const m_searchBackwardRadioButton;
    QRadioButton* const m_caseSensitiveRadioButton;
    QRadioButton* const m_caseInsensitiveRadioButton;
    QCheckBox* const m_matchOnlyCompleteWordsCheckBox;
    QPushButton* const m_findPushButton;
    QPushButton* const m_findAllPushButton;
    QPushButton* const m_closePushButton;
    // The last search for all matches.
    std::unique_ptr<MatchSearch> m_search;

private:
    bool isSearching() const;
    void stopSearch();
    void showProgress();
    // Marks the matches found and puts the text edit's cursor on the last.
    void markAll();

    QProgressBar* const m_progressBar;
    // The number of the last search, so that one stopped or replaced is not
    // taken for the one running.
    int m_searches = 0;
    MatchMarks m_marks;
};

#endif
