#ifndef QUORVANE_CLIENT_WIZARD_KEYCHOICES_H
#define QUORVANE_CLIENT_WIZARD_KEYCHOICES_H

#include "gui/lib/itemdata.h"

#include <QDate>
#include <QList>
#include <QListWidgetItem>
#include <QString>
#include <QTime>
#include <QVector>
#include <QWizard>

#include <array>
#include <string>

// What the key pages of a wizard chose, read through the names under which
// the pages register their fields, and turned into the texts and numbers a
// key stores. Every text written into a key is formatted in the C locale, so
// a key made under any locale reads the same to the server and validators.
namespace keychoices {

// The current version of a document, and a key's revision pinned to it.
extern char const* const CurrentVersion;

// Whether restricted hours can be stored: both times valid, the start
// strictly before the end and a region named. Anything else would be
// stored as a key active all day.
bool AreHoursValid(QTime const& from, QTime const& to, QString const& region);
// Whether the wizard's hours page holds a choice that can be stored:
// unrestricted hours, or valid restricted ones.
bool IsHoursChoiceComplete(QWizard const& wizard);
// The restricted hours of the wizard's hours page, when they are restricted
// and valid.
bool HasRestrictedHours(QWizard const& wizard);
QTime FromTime(QWizard const& wizard);
QTime ToTime(QWizard const& wizard);

// A time of day as a key stores it: "hh:mm:ss".
std::string KeyTime(QTime const& time);
// An expiration date as a key stores it: midnight of that day,
// "yyyy-MM-dd 00:00:00.000000000000".
std::string ExpirationTimestamp(QDate const& date);
// The passcode as a key stores it: hashed, then encoded under a fresh salt.
// The passcode itself is never stored, shown or logged; the copies made to
// hash it, and the hash, are wiped.
std::string EncodedPasscode(QString const& passcode);
// The session length in seconds: count minutes (unit 0) or hours (any
// other unit), and 0, no limit, when unrestricted or the count is 0.
unsigned SessionDurationSeconds(bool restricted, unsigned count, int unit);

// Today's UTC date on the key validators' clock: a key expires at 00:00 UTC
// of its expiration date, so a day counted from the local date could already
// be over west of Greenwich.
QDate Today();

// Days from today to the date.
qint64 DaysFromToday(QDate const& date);

// Texts shown to the user, in the user's locale: a time as "h:mm AP" and a
// date as "dddd, MMMM d, yyyy".
QString DisplayedTime(QTime const& time);
QString DisplayedDate(QDate const& date);
// The plural unit of a session length: hours for any unit but 0.
QString DurationUnit(int unit);

// What the status, months, days, hours, session, expiration and passcode
// pages chose, as a key stores it.
struct DescriptorChoices
{
    bool active = false;
    std::array<bool, 12> months{}; // January to December
    std::array<bool, 7> weekdays{}; // Sunday to Saturday
    // "00:00:00", "00:00:00" and no region unless the hours are restricted
    // and valid.
    std::string activeFrom;
    std::string activeTo;
    std::string activeRegion;
    std::string password; // encoded; empty without a valid passcode
    unsigned sessionDuration = 0;
    std::string expirationDate;
};

// Reads the fields of the pages. The passcode is encoded afresh at every
// call.
DescriptorChoices ReadDescriptorChoices(QWizard const& wizard);

// Writes the choices into a key through its writer, with no audits and no
// expiration action. The permissions are the caller's: they differ between
// document and folder keys.
template <typename Writer>
void WriteDescriptorChoices(DescriptorChoices const& choices, Writer& writer)
{
    using Setter = void (Writer::*)(bool);
    static constexpr std::array<Setter, 12> monthSetters{
        &Writer::setActiveDuringJanuary, &Writer::setActiveDuringFebruary, &Writer::setActiveDuringMarch,
        &Writer::setActiveDuringApril,   &Writer::setActiveDuringMay,      &Writer::setActiveDuringJune,
        &Writer::setActiveDuringJuly,    &Writer::setActiveDuringAugust,   &Writer::setActiveDuringSeptember,
        &Writer::setActiveDuringOctober, &Writer::setActiveDuringNovember, &Writer::setActiveDuringDecember};
    static constexpr std::array<Setter, 7> weekdaySetters{&Writer::setActiveOnSunday,   &Writer::setActiveOnMonday,
                                                          &Writer::setActiveOnTuesday,  &Writer::setActiveOnWednesday,
                                                          &Writer::setActiveOnThursday, &Writer::setActiveOnFriday,
                                                          &Writer::setActiveOnSaturday};

    writer.setActive(choices.active);
    for (std::size_t month = 0; month < monthSetters.size(); ++month) {
        (writer.*monthSetters[month])(choices.months[month]);
    }
    for (std::size_t day = 0; day < weekdaySetters.size(); ++day) {
        (writer.*weekdaySetters[day])(choices.weekdays[day]);
    }
    writer.setActiveFrom(choices.activeFrom);
    writer.setActiveTo(choices.activeTo);
    writer.setActiveRegion(choices.activeRegion);
    // The client names no audit and no expiration-action bit: clearing the
    // lowest one writes each word as 0.
    writer.setAudit(typename Writer::Audit{}, false);
    writer.setPassword(choices.password);
    writer.setSessionDuration(choices.sessionDuration);
    writer.setExpirationDate(choices.expirationDate);
    writer.setExpirationAction(typename Writer::Action{}, false);
}

// One key per user item (a User under UserRole; an item without one gives
// an empty user), in the items' order: the template's settings copied by
// the writer's assignment, which leaves audits and the expiration action
// absent, then the granted object set by `setObject` and the user.
template <typename Key, typename Writer, typename Reader, typename SetObject>
QVector<Key> KeysForUsers(Key const& keyTemplate, QList<QListWidgetItem*> const& users, SetObject setObject)
{
    Reader const templateReader(keyTemplate);
    QVector<Key> keys;
    for (QListWidgetItem const* const item : users) {
        Key key;
        Writer writer(key);
        writer = templateReader;
        setObject(writer);
        User const user = ItemRecord<User>(*item).value_or(User());
        writer.setUserId(user.user_id());
        writer.setUserLastName(user.user_last_name());
        writer.setUserFirstName(user.user_first_name());
        writer.setUserMiddleName(user.user_middle_name());
        keys.append(key);
    }
    return keys;
}

} // namespace keychoices

#endif
