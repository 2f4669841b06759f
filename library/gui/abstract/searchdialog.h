#ifndef QUORVANE_GUI_ABSTRACT_SEARCHDIALOG_H
#define QUORVANE_GUI_ABSTRACT_SEARCHDIALOG_H

#include <QDialog>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// What the find and the replace dialog share: the text to look for, the
// direction, case and whole-word options, Find (the next match from where the
// last one ended, without wrapping round) and Find All (every match from the
// start of the text, marked in light gray). The dialog works on one text edit
// for one modal run; when it goes, the marks go and the text edit's cursor is
// put back where it was before the dialog opened.
class SearchDialog : public QDialog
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

    // Searches the text edit's document from `from` with the current options;
    // a null cursor when nothing more matches.
    QTextCursor findFrom(QTextCursor const& from) const;
    // Moves the text edit's cursor to the start of the text and calls `onMatch`
    // with the text edit's cursor on each match in turn, searching on from
    // where that cursor then ends. Nothing is found with Search backward.
    void forEachMatch(std::function<void()> const& onMatch);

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
};

#endif
