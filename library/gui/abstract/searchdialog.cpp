/*
 * Searches a text edit's document, either one match at a time or for all matches at once. find()
 * steps on from m_searchCursor, while findAll() goes through searchAll(), which runs a MatchSearch
 * and calls back when the matches are ready, at once or later from the event loop. The finished
 * search stays in m_search, where the callback reads its matches. A counter, m_searches, tells the
 * current search from those replaced or stopped. Subclasses build the layout with createEntryRow()
 * and layOut(), and must call connectSignals() themselves.
 */
#include "gui/abstract/searchdialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

int const SearchDialogMinimumWidth = 320;

QString const GroupBoxStyleSheet = QStringLiteral("QGroupBox { border: 1px solid lightGray; }");

// A title-less group box around two radio buttons side by side, which makes
// them exclusive between themselves only.
QGroupBox* CreateOptionPair(QRadioButton* first, QRadioButton* second)
{
    QGroupBox* const box = new QGroupBox;
    box->setStyleSheet(GroupBoxStyleSheet);
    QHBoxLayout* const layout = new QHBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

} // namespace

SearchDialog::SearchDialog(QTextEdit& textEdit, QWidget* parent)
    : EditingDialog(parent)
    , m_findWhatLabel(new QLabel(tr("FindWhat"), this))
    , m_textEdit(textEdit)
    , m_savedCursor(textEdit.textCursor())
    , m_searchCursor(textEdit.textCursor())
    , m_findTextLineEdit(new QLineEdit(this))
    , m_searchForwardRadioButton(new QRadioButton(tr("SearchForward"), this))
    , m_searchBackwardRadioButton(new QRadioButton(tr("SearchBackward"), this))
    , m_caseSensitiveRadioButton(new QRadioButton(tr("CaseSensitive"), this))
    , m_caseInsensitiveRadioButton(new QRadioButton(tr("CaseInsensitive"), this))
    , m_matchOnlyCompleteWordsCheckBox(new QCheckBox(tr("MatchOnlyCompleteWords"), this))
    , m_findPushButton(new QPushButton(tr("Find"), this))
    , m_findAllPushButton(new QPushButton(tr("FindAll"), this))
    , m_closePushButton(new QPushButton(tr("Close"), this))
    , m_progressBar(new QProgressBar(this))
    , m_marks(textEdit)
{
    // The next Find starts at the text cursor, not after its selection.
    m_searchCursor.clearSelection();
    // The entry starts empty; textChanged() turns Find on with the first character typed.
    m_findPushButton->setEnabled(false);
    m_progressBar->setObjectName(QStringLiteral("searchProgress"));
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();
}

SearchDialog::~SearchDialog()
{
    // Puts the cursor back where it was when the dialog was made, undoing the moves of the
    // searches. The text edit must therefore outlive the dialog.
    m_textEdit.setTextCursor(m_savedCursor);
}

QTextDocument::FindFlags SearchDialog::getFindFlags() const
{
    // Forward and case-insensitive have no flag of their own: they are what an empty set means, so
    // just the opposite choices are tested.
    QTextDocument::FindFlags flags;
    if (m_searchBackwardRadioButton->isChecked()) {
        flags |= QTextDocument::FindBackward;
    }
    if (m_caseSensitiveRadioButton->isChecked()) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    if (m_matchOnlyCompleteWordsCheckBox->isChecked()) {
        flags |= QTextDocument::FindWholeWords;
    }
    return flags;
}

void SearchDialog::textChanged(QString const& text)
{
    bool const searchable = !text.isEmpty();
    m_searchForwardRadioButton->setEnabled(searchable);
    m_searchBackwardRadioButton->setEnabled(searchable);
    // Typing during a long search must not turn Find back on, hence the second condition.
    m_findPushButton->setEnabled(searchable && !isSearching());
}

void SearchDialog::find()
{
    if (m_findTextLineEdit->text().isEmpty()) {
        return;
    }
    QTextCursor const match = findFrom(m_searchCursor);
    if (match.isNull()) {
        return;
    }
    // Keeping the match with its selection is what moves the search on: QTextDocument::find()
    // starts after a selection, or before it when going backward. After a match from 3 to 6, the
    // next forward search starts at 6. Without a match the cursor stays as it was, and the search
    // does not wrap round.
    m_searchCursor = match;
    m_textEdit.setTextCursor(match);
    m_textEdit.ensureCursorVisible();
}

void SearchDialog::findAll()
{
    // Needed here because Find All, unlike Find, stays enabled while the entry is empty.
    if (m_findTextLineEdit->text().isEmpty()) {
        return;
    }
    searchAll(std::nullopt, [this] { markAll(); });
}

void SearchDialog::connectSignals()
{
    connect(m_findTextLineEdit, &QLineEdit::textChanged, this, &SearchDialog::textChanged);
    connect(m_findPushButton, &QPushButton::clicked, this, &SearchDialog::find);
    connect(m_findAllPushButton, &QPushButton::clicked, this, &SearchDialog::findAll);
    connect(m_closePushButton, &QPushButton::clicked, this, &SearchDialog::close);
    connect(this, &QDialog::finished, this, &SearchDialog::stopSearch);
}

void SearchDialog::setSearching(bool searching)
{
    // Ending a search does not by itself turn Find on: the entry may have been emptied meanwhile.
    m_findPushButton->setEnabled(!searching && !m_findTextLineEdit->text().isEmpty());
    m_findAllPushButton->setEnabled(!searching);
    m_progressBar->setVisible(searching);
}

void SearchDialog::setChanging(bool changing)
{
    setSearching(changing);
    // A range of 0 to 0 makes the bar show a busy state, as a change has no position to report.
    // The next long search sets a real range in showProgress().
    m_progressBar->setRange(0, 0);
}

QTextCursor SearchDialog::findFrom(QTextCursor const& from) const
{
    return m_textEdit.document()->find(m_findTextLineEdit->text(), from, getFindFlags());
}

void SearchDialog::searchAll(std::optional<QString> replacement, std::function<void()> found)
{
    // Each search takes its own number, which its queued callback compares later. If search 1 has
    // finished but search 2 starts before the callback runs, the callback holds 1, finds 2 and
    // does nothing.
    int const search = ++m_searches;
    m_search = std::make_unique<MatchSearch>(*m_textEdit.document(), m_findTextLineEdit->text(), getFindFlags(),
                                             std::move(replacement));
    // A search completed within start() calls back directly, so the buttons are never turned off
    // for it and `found` runs before searchAll() returns.
    if (m_search->start()) {
        found();
        return;
    }
    connect(m_search.get(), &MatchSearch::progressed, this, &SearchDialog::showProgress);
    // Queued: `found` may run the event loop, in which the search may go.
    connect(
        m_search.get(), &MatchSearch::finished, this,
        [this, search, found] {
            if (search == m_searches) {
                setSearching(false);
                found();
            }
        },
        Qt::QueuedConnection);
    setSearching(true);
    showProgress();
}

bool SearchDialog::isSearching() const
{
    // A finished search is kept for its matches, so having one does not mean that one is running.
    return m_search && !m_search->isFinished();
}

void SearchDialog::stopSearch()
{
    if (isSearching()) {
        // Raised before the search is destroyed, so that a callback still queued from it no longer
        // matches.
        ++m_searches;
        m_search.reset();
        setSearching(false);
    }
}

void SearchDialog::showProgress()
{
    m_progressBar->setRange(0, m_search->end());
    m_progressBar->setValue(m_search->position());
}

void SearchDialog::markAll()
{
    QVector<int> const& matches = m_search->matches();
    // The cursor goes on the last match, or to the start without one, as
    // when the text edit's cursor went from match to match.
    QTextCursor cursor(m_textEdit.document());
    if (!matches.isEmpty()) {
        // The first call sets the anchor and the second moves the position alone, which selects
        // the match: one at 10 of length 4 gives anchor 10 and position 14.
        cursor.setPosition(matches.last());
        cursor.setPosition(matches.last() + m_search->length(), QTextCursor::KeepAnchor);
    }
    m_textEdit.setTextCursor(cursor);
    if (!matches.isEmpty()) {
        m_textEdit.ensureCursorVisible();
    }
    m_marks.show(matches, m_search->length());
}

// The returned row has no parent yet; the caller has to add it to a layout, which then owns it.
// The widgets get their new parent once that layout is set on a widget, as layOut() does with the
// frame.
QHBoxLayout* SearchDialog::createEntryRow(QLabel* label, QLineEdit* lineEdit, QPushButton* first, QPushButton* second)
{
    QVBoxLayout* const entry = new QVBoxLayout;
    entry->addWidget(label);
    entry->addWidget(lineEdit);
    entry->addStretch();

    QVBoxLayout* const buttons = new QVBoxLayout;
    buttons->addWidget(first);
    buttons->addWidget(second);

    QHBoxLayout* const row = new QHBoxLayout;
    row->addLayout(entry);
    row->addLayout(buttons);
    return row;
}

// To be called once, from a subclass's constructor: it installs the dialog's own layout, and a
// widget takes just one. The frame takes over `framedBlock` and the widgets in it.
void SearchDialog::layOut(QLayout* framedBlock, QString const& title, QString const& iconPath)
{
    setWindowTitle(title);
    setWindowIcon(QIcon(iconPath));
    setMinimumWidth(SearchDialogMinimumWidth);

    QFrame* const frame = new QFrame;
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setLayout(framedBlock);

    QHBoxLayout* const closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_closePushButton);
    closeRow->addStretch();

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(CreateOptionPair(m_searchForwardRadioButton, m_searchBackwardRadioButton));
    layout->addWidget(CreateOptionPair(m_caseInsensitiveRadioButton, m_caseSensitiveRadioButton));
    layout->addWidget(m_matchOnlyCompleteWordsCheckBox);
    layout->addWidget(m_progressBar);
    layout->addWidget(createSunkenLine());
    layout->addLayout(closeRow);

    // Checked only now: until the group boxes hold them, the four radio
    // buttons share one parent and would exclude each other.
    m_searchForwardRadioButton->setChecked(true);
    m_caseInsensitiveRadioButton->setChecked(true);
}

// Made without a parent: the line belongs to a widget only after the caller adds it to a layout
// that is installed on one.
QFrame* SearchDialog::createSunkenLine()
{
    QFrame* const line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
