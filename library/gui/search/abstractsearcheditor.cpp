/*
 * Edits one search criterion through a subject list, a predicate list and a text or date field,
 * and emits commitData when one of them changes. The base class holds the widgets and shared
 * steps; the document and message subclasses supply the subject count, kind function and names. A
 * new subject passes from subjectChanged() to the Mode object, and entering that mode refills the
 * predicates. Predicate numbers thus depend on the current subject, so a caller that restores a
 * row sets the subject before the predicate.
 */
#include "gui/search/abstractsearcheditor.h"

#include "gui/lib/mode.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace {
// A name's position is its predicate number, so each list keeps the order of its enumeration in
// criteria.h and the length PredicateCount() reports: LessThan is third among the dates, and
// LessThanDate is 2.
QStringList PredicateNames(SubjectKind kind)
{
    auto tr = [](char const* key) { return QApplication::translate("AbstractSearchEditor", key); };
    switch (kind) {
    case SubjectKind::Content:
        return {tr("Contains")};
    case SubjectKind::Date:
        return {tr("Equal"),       tr("NotEqual"),        tr("LessThan"),
                tr("GreaterThan"), tr("LessThanOrEqual"), tr("GreaterThanOrEqual")};
    case SubjectKind::Text:
        break;
    }
    return {tr("Equal"), tr("NotEqual"), tr("Like"), tr("NotLike")};
}

// Translated once, on the first editor of the class in the process.
QStringList const& DocumentSubjectNames()
{
    static const QStringList names{QApplication::translate("DocumentSearchEditor", "DocumentName"),
                                   QApplication::translate("DocumentSearchEditor", "DocumentContent"),
                                   QApplication::translate("DocumentSearchEditor", "DocumentCreationDate"),
                                   QApplication::translate("DocumentSearchEditor", "DocumentModificationDate")};
    return names;
}

QStringList const& MessageSubjectNames()
{
    // The order is that of MessageSubject, as list positions serve as subject numbers. Content is
    // 2 here but 1 for documents.
    static const QStringList names{QApplication::translate("MessageSearchEditor", "MessageFrom"),
                                   QApplication::translate("MessageSearchEditor", "MessageSubject"),
                                   QApplication::translate("MessageSearchEditor", "MessageContent"),
                                   QApplication::translate("MessageSearchEditor", "MessageCreationDate"),
                                   QApplication::translate("MessageSearchEditor", "MessageModificationDate")};
    return names;
}

// A NUL character would cut the text short on its way to the server.
bool IsWritable(QString const& text)
{
    return !text.contains(QChar(0));
}
} // namespace

AbstractSearchEditor::AbstractSearchEditor(QWidget* parent)
    : QWidget(parent)
    , m_subjectList(new QComboBox(this))
    , m_predicateList(new QComboBox(this))
    , m_textField(new QLineEdit(this))
    , m_dateField(new QDateEdit(QDate::currentDate(), this))
    , m_mode(new Mode(this))
{
    // The call is qualified because a virtual call in a constructor does not reach a subclass. For
    // the same reason initializeMode(), pure here, is left to the subclass constructors.
    AbstractSearchEditor::initializeWindow();
}

int AbstractSearchEditor::getSubject() const
{
    return m_subjectList->currentIndex();
}

int AbstractSearchEditor::getPredicate() const
{
    return m_predicateList->currentIndex();
}

QString AbstractSearchEditor::getText() const
{
    return m_textField->text().trimmed();
}

QDate AbstractSearchEditor::getDate() const
{
    return m_dateField->date();
}

void AbstractSearchEditor::setText(QString const& text)
{
    // This is also the text textEditingFinished() falls back to. QLineEdit::setText() does not
    // raise editingFinished, so setting the text commits nothing.
    m_acceptedText = text.trimmed();
    m_textField->setText(m_acceptedText);
}

void AbstractSearchEditor::setDate(QDate const& date)
{
    // An invalid date leaves the field as it was. A valid one that changes the field raises
    // dateChanged, so this setter, unlike setText(), leads to commitData.
    if (!date.isValid()) {
        qWarning("AbstractSearchEditor::setDate(): invalid date");
        return;
    }
    m_dateField->setDate(date);
}

QSize AbstractSearchEditor::sizeHint() const
{
    // Room for 24 capitals beside both lists: with an X 10 pixels wide and lists of 90 and 80, the
    // width is 240 + 90 + 80 + 24 = 434.
    int const textWidth = QFontMetrics(font()).horizontalAdvance(QString(24, QLatin1Char('X')));
    return QSize(textWidth + m_subjectList->sizeHint().width() + m_predicateList->sizeHint().width() + 24,
                 m_subjectList->sizeHint().height());
}

void AbstractSearchEditor::initializeWindow()
{
    for (QComboBox* list : {m_subjectList, m_predicateList}) {
        list->setFrame(false);
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    m_dateField->setMaximumDate(QDate::currentDate());
    m_dateField->setCalendarPopup(true);
    m_dateField->setDisplayFormat(QApplication::translate("QApplication", "QDateFormat"));

    auto* const layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_subjectList, 0);
    layout->addWidget(m_predicateList, 0);
    // Both fields have the same stretch, and a hidden widget takes no room in a layout, so the
    // visible one fills the rest of the row.
    layout->addWidget(m_textField, 1);
    layout->addWidget(m_dateField, 1);
    setLayout(layout);

    // Connected while the lists are still empty, so the filling done by the subclass constructors
    // already runs through these slots.
    connect(m_subjectList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AbstractSearchEditor::subjectChanged);
    connect(m_predicateList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AbstractSearchEditor::predicateChanged);
    connect(m_textField, &QLineEdit::editingFinished, this, &AbstractSearchEditor::textEditingFinished);
    connect(m_dateField, &QDateEdit::dateChanged, this, &AbstractSearchEditor::dateChanged);

    m_subjectList->setCurrentIndex(0);
}

void AbstractSearchEditor::registerSubjectModes(int subjectCount, SubjectKind (*kindOf)(int))
{
    for (int subject = 0; subject < subjectCount; ++subject) {
        m_mode->registerMode(subject);
    }
    for (int subject = 0; subject < subjectCount; ++subject) {
        // Exactly one field is visible per subject: document subject 2, a date, hides the text
        // field and shows the date field, while subject 1 does the reverse.
        bool const byDate = kindOf(subject) == SubjectKind::Date;
        m_mode->registerProp(subject, Mode::Enter, m_textField, "visible", !byDate);
        m_mode->registerProp(subject, Mode::Enter, m_dateField, "visible", byDate);
    }
}

void AbstractSearchEditor::appendSubjects(QStringList const& names)
{
    for (QString const& name : names) {
        m_subjectList->addItem(name);
    }
}

void AbstractSearchEditor::fillPredicates(int mode, int subjectCount, SubjectKind (*kindOf)(int))
{
    // The old choice is dropped, since predicate 5 of a date has no counterpart among the four of
    // a text. Emptying a filled list moves its index to -1 and filling it moves it to 0;
    // predicateChanged() hears both, so a receiver of commitData can meet predicate -1.
    m_predicateList->clear();
    if (mode >= 0 && mode < subjectCount) {
        m_predicateList->addItems(PredicateNames(kindOf(mode)));
    }
    m_predicateList->setCurrentIndex(0);
}

void AbstractSearchEditor::selectSubject(int subject, int subjectCount, char const* warning)
{
    if (subject < 0 || subject >= subjectCount) {
        qWarning(warning, subject);
        return;
    }
    m_subjectList->setCurrentIndex(subject);
}

void AbstractSearchEditor::selectPredicate(int predicate,
                                           int subjectCount,
                                           SubjectKind (*kindOf)(int),
                                           char const* warning)
{
    int const subject = getSubject();
    if (subject < 0 || subject >= subjectCount) {
        qWarning(warning, predicate);
        return;
    }
    // The limit follows the current subject: predicate 2 selects LessThan on a date, but is out of
    // range for a content subject, whose only predicate is 0, and then the list stays as it is.
    if (predicate >= 0 && predicate < PredicateCount(kindOf(subject))) {
        m_predicateList->setCurrentIndex(predicate);
    }
}

void AbstractSearchEditor::subjectChanged(int index)
{
    // The index is -1 when the list has no current entry, and there is no such mode. The mode
    // changes before the commit, so that the receiver reads the new subject together with its own
    // predicates.
    if (index >= 0) {
        m_mode->setMode(index);
    }
    emit commitData(this);
}

void AbstractSearchEditor::predicateChanged(int)
{
    emit commitData(this);
}

// A text that cannot be sent is refused here, where it was typed: the field
// goes back to the last text it held, so no later commit can carry the
// refused one into the row, and the user is told why.
void AbstractSearchEditor::textEditingFinished()
{
    if (!IsWritable(m_textField->text())) {
        // The text is put back before the message box opens: the box takes the focus, which can
        // raise editingFinished again, and this slot then meets the restored text, not the refused
        // one.
        m_textField->setText(m_acceptedText);
        QMessageBox::warning(this, QApplication::translate("AbstractSearchEditor", "WindowTitle"),
                             QApplication::translate("AbstractSearchEditor", "UnwritableText"));
        return;
    }
    m_acceptedText = getText();
    emit commitData(this);
}

void AbstractSearchEditor::dateChanged(QDate)
{
    emit commitData(this);
}

DocumentSearchEditor::DocumentSearchEditor(QWidget* parent)
    : AbstractSearchEditor(parent)
{
    QStringList const& names = DocumentSubjectNames();
    // The modes must exist before the names are added: the first name added to an empty combo box
    // becomes current by itself, and subjectChanged(0) then asks for mode 0.
    initializeMode();
    appendSubjects(names);
}

void DocumentSearchEditor::setSubject(int subject)
{
    selectSubject(subject, DocumentSubjectCount, "DocumentSearchEditor::setSubject(%d): invalid index");
}

void DocumentSearchEditor::setPredicate(int predicate)
{
    selectPredicate(predicate, DocumentSubjectCount, DocumentSubjectKind,
                    "AbstractSearchEditor::setPredicate(%d): invalid index");
}

void DocumentSearchEditor::initializeMode()
{
    registerSubjectModes(DocumentSubjectCount, DocumentSubjectKind);
    // Connected before setMode(), so that entering the first mode already fills the predicate
    // list.
    connect(mode(), &Mode::enterMode, this, &DocumentSearchEditor::enterMode);
    mode()->setMode(DocumentNameSubject);
}

void DocumentSearchEditor::enterMode(int mode)
{
    fillPredicates(mode, DocumentSubjectCount, DocumentSubjectKind);
}

MessageSearchEditor::MessageSearchEditor(QWidget* parent)
    : AbstractSearchEditor(parent)
{
    QStringList const& names = MessageSubjectNames();
    initializeMode();
    appendSubjects(names);
}

void MessageSearchEditor::setSubject(int subject)
{
    selectSubject(subject, MessageSubjectCount, "MessageSearchEditor::setSubject(%d): invalid index");
}

void MessageSearchEditor::setPredicate(int predicate)
{
    selectPredicate(predicate, MessageSubjectCount, MessageSubjectKind,
                    "MessageSearchEditor::setPredicate(%d): invalid index");
}

void MessageSearchEditor::initializeMode()
{
    registerSubjectModes(MessageSubjectCount, MessageSubjectKind);
    connect(mode(), &Mode::enterMode, this, &MessageSearchEditor::enterMode);
    mode()->setMode(MessageFromSubject);
}

void MessageSearchEditor::enterMode(int mode)
{
    fillPredicates(mode, MessageSubjectCount, MessageSubjectKind);
}
