/*
 * Composes the rich-text summary of a new key from three sources: the descriptor, the wizard's
 * fields and the selected user items. SharedSections() joins one section per topic, each made by a
 * helper that picks between a "none" sentence and a filled one. Months, days and users are lists:
 * the opening text comes from Texts, ListEntry() adds the items and ListEnd closes them.
 * AddSummaryView() supplies the view that a page shows such text in.
 */
#include "wizard/keysummary.h"

#include "wizard/keychoices.h"

#include "core/proxy/activeword.h"
#include "core/proxy/bitword.h"
#include "gui/lib/itemdata.h"

#include <QListWidgetItem>
#include <QObject>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizard>
#include <QWizardPage>

#include <array>

namespace keysummary {

// Closes the list that the months, days and users texts open, so those translations must each
// leave exactly one <ul> open.
char const* const ListEnd = "</ul>";

namespace {

// Months from January, as they are translated.
std::array<char const*, 12> const MonthNames{
    QT_TRANSLATE_NOOP("QObject", "January"),   QT_TRANSLATE_NOOP("QObject", "February"),
    QT_TRANSLATE_NOOP("QObject", "March"),     QT_TRANSLATE_NOOP("QObject", "April"),
    QT_TRANSLATE_NOOP("QObject", "May"),       QT_TRANSLATE_NOOP("QObject", "June"),
    QT_TRANSLATE_NOOP("QObject", "July"),      QT_TRANSLATE_NOOP("QObject", "August"),
    QT_TRANSLATE_NOOP("QObject", "September"), QT_TRANSLATE_NOOP("QObject", "October"),
    QT_TRANSLATE_NOOP("QObject", "November"),  QT_TRANSLATE_NOOP("QObject", "December")};

// Weekdays as the summary lists them, Monday first, with their bits.
struct Weekday
{
    // The untranslated source text; QObject::tr() looks it up at run time, so a change of language
    // needs no change here.
    char const* name;
    unsigned bit;
};
// Bits count from Sunday while the list starts on Monday, so Sunday stands last with offset 0 and
// Wednesday, for instance, is SundayBit + 3.
std::array<Weekday, 7> const Weekdays{{{QT_TRANSLATE_NOOP("QObject", "Monday"), activeword::SundayBit + 1},
                                       {QT_TRANSLATE_NOOP("QObject", "Tuesday"), activeword::SundayBit + 2},
                                       {QT_TRANSLATE_NOOP("QObject", "Wednesday"), activeword::SundayBit + 3},
                                       {QT_TRANSLATE_NOOP("QObject", "Thursday"), activeword::SundayBit + 4},
                                       {QT_TRANSLATE_NOOP("QObject", "Friday"), activeword::SundayBit + 5},
                                       {QT_TRANSLATE_NOOP("QObject", "Saturday"), activeword::SundayBit + 6},
                                       {QT_TRANSLATE_NOOP("QObject", "Sunday"), activeword::SundayBit}}};

bool IsActive(SecurityDescriptor const& key, unsigned bit)
{
    return bitword::TestBit(key.active(), bit);
}

QString Months(Texts const& texts, SecurityDescriptor const& key)
{
    // Tested on the whole mask first, so that a key without months gets a sentence instead of an
    // empty list.
    if ((key.active() & activeword::MonthMask) == 0) {
        return texts.noMonths;
    }
    QString section = texts.months;
    for (std::size_t month = 0; month < MonthNames.size(); ++month) {
        // The index doubles as the bit offset: March is entry 2 and so JanuaryBit + 2. MonthNames
        // must therefore stay in calendar order.
        if (IsActive(key, activeword::JanuaryBit + month)) {
            section += ListEntry(QObject::tr(MonthNames[month]));
        }
    }
    return section + ListEnd;
}

QString Days(Texts const& texts, SecurityDescriptor const& key)
{
    if ((key.active() & activeword::WeekdayMask) == 0) {
        return texts.noDays;
    }
    QString section = texts.days;
    for (Weekday const& day : Weekdays) {
        if (IsActive(key, day.bit)) {
            section += ListEntry(QObject::tr(day.name));
        }
    }
    return section + ListEnd;
}

// The hours as the user chose them; they are shown even when the key
// cannot store them, which then keeps the wizard from finishing.
QString Hours(Texts const& texts, QWizard const& wizard, SecurityDescriptor const& key)
{
    // The descriptor only decides whether there are hours to show; the times themselves come from
    // the wizard. If either end is empty in the key, the result is the noHours sentence.
    if (wizard.field(QStringLiteral("restrictedHours")).toBool() && !key.active_from().empty()
        && !key.active_to().empty()) {
        return texts.hours.arg(keychoices::DisplayedTime(keychoices::FromTime(wizard)),
                               keychoices::DisplayedTime(keychoices::ToTime(wizard)));
    }
    return texts.noHours;
}

QString Duration(Texts const& texts, QWizard const& wizard, SecurityDescriptor const& key)
{
    // A stored duration of 0 means no limit. Otherwise the count and unit are read back from the
    // fields, so the sentence repeats what was entered rather than the stored number.
    if (key.session_duration() == 0) {
        return texts.noDuration;
    }
    return texts.duration.arg(QString::number(wizard.field(QStringLiteral("durationSpinBox")).toUInt()),
                              keychoices::DurationUnit(wizard.field(QStringLiteral("durationComboBox")).toInt()));
}

// Every new key has an expiration date, so the sentence always names it.
QString Expiration(Texts const& texts, QWizard const& wizard)
{
    return ExpirationSentence(texts.expiresToday, texts.expiresTomorrow, texts.expiresInDays,
                              wizard.field(QStringLiteral("expirationDateCalendar")).toDate());
}

QString Users(Texts const& texts, QList<QListWidgetItem*> const& users)
{
    if (users.isEmpty()) {
        return texts.noUsers;
    }
    QString section = texts.users;
    for (QListWidgetItem const* const item : users) {
        // An item without a User record yields an empty User, so it still gets an entry, with
        // blank names. The three names are filled in one pass, so a "%3" inside a last name is
        // left alone.
        User const user = ItemRecord<User>(*item).value_or(User());
        section += ListEntry(QStringLiteral("%1, %2 %3")
                                 .arg(QString::fromStdString(user.user_last_name()).toHtmlEscaped(),
                                      QString::fromStdString(user.user_first_name()).toHtmlEscaped(),
                                      QString::fromStdString(user.user_middle_name()).toHtmlEscaped()));
    }
    return section + ListEnd;
}

} // namespace

QString ExpirationSentence(QString const& today, QString const& tomorrow, QString const& inDays, QDate const& date)
{
    QString const dateText = keychoices::DisplayedDate(date);
    qint64 const days = keychoices::DaysFromToday(date);
    // Only 0 and 1 have sentences of their own; every other difference takes inDays, so a date 30
    // days ahead passes the date and "30". The count is left out of the first two because they
    // have a place for the date only.
    if (days == 0) {
        return today.arg(dateText);
    }
    if (days == 1) {
        return tomorrow.arg(dateText);
    }
    return inDays.arg(dateText, QString::number(days));
}

QString ListEntry(QString const& text)
{
    // The text is inserted without escaping, so callers escape names before they pass them.
    return QStringLiteral("<li>%1</li>").arg(text);
}

QString SharedSections(Texts const& texts,
                       QWizard const& wizard,
                       SecurityDescriptor const& key,
                       QList<QListWidgetItem*> const& users)
{
    // The passcode is only tested for being empty; its value never enters the summary.
    return (IsActive(key, activeword::ActiveBit) ? texts.active : texts.notActive) + Months(texts, key)
        + Days(texts, key) + Hours(texts, wizard, key) + Duration(texts, wizard, key) + Expiration(texts, wizard)
        + (key.password().empty() ? texts.noPasscode : texts.passcode) + Users(texts, users);
}

QTextEdit* AddSummaryView(QWizardPage& page)
{
    QTextEdit* const view = new QTextEdit;
    view->setReadOnly(true);
    view->setFocusPolicy(Qt::NoFocus);
    // Must follow setReadOnly(), which sets interaction flags of its own and would make the text
    // selectable again.
    view->setTextInteractionFlags(Qt::NoTextInteraction);
    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addWidget(view);
    // The layout hands the view to the page, which then owns and deletes it. Qt does not replace
    // an existing layout, so call this once for a page that has none.
    page.setLayout(layout);
    return view;
}

} // namespace keysummary
