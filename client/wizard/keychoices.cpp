/*
 * Translates wizard fields into the values a key stores. ReadDescriptorChoices() does the main
 * work: it reads the fields by name, passes hours, passcode, session length and expiration through
 * the small helpers, and returns a plain struct that is the same for document and folder keys. One
 * hours check decides both whether the choice is complete and what gets stored, so the two cannot
 * disagree.
 */
#include "wizard/keychoices.h"

#include "core/lib/secretwipe.h"
#include "core/proxy/keyclock.h"
#include "core/proxy/timestamp.h"
#include "gui/log/logger.h"
#include "network/cryptographer.h"

#include <QLocale>
#include <QObject>
#include <QVariant>

namespace keychoices {

char const* const CurrentVersion = timestamp::Never;

namespace {

// Stored as both start and end. A valid restricted choice can never look like this, because its
// start must lie strictly before its end.
char const* const UnrestrictedTime = "00:00:00";

// The field names of the months and weekdays pages, in the order of their
// bits.
std::array<char const*, 12> const MonthFields{"january", "february", "march",     "april",   "may",      "june",
                                              "july",    "august",   "september", "october", "november", "december"};
// Index 0 is Sunday, matching the setters in WriteDescriptorChoices(), whereas QDate::dayOfWeek()
// counts Monday as 1 and Sunday as 7.
std::array<char const*, 7> const WeekdayFields{"sunday",   "monday", "tuesday", "wednesday",
                                               "thursday", "friday", "saturday"};

bool BoolField(QWizard const& wizard, char const* name)
{
    return wizard.field(QString::fromLatin1(name)).toBool();
}

} // namespace

// With a region, 09:00 to 17:00 passes; 22:00 to 06:00 fails because a range cannot cross
// midnight, and 09:00 to 09:00 fails as empty.
bool AreHoursValid(QTime const& from, QTime const& to, QString const& region)
{
    return from.isValid() && to.isValid() && from < to && !region.isEmpty();
}

QTime FromTime(QWizard const& wizard)
{
    // The time editors' own property is a date and time; its time of day
    // is the choice.
    return wizard.field(QStringLiteral("fromTime")).toTime();
}

QTime ToTime(QWizard const& wizard)
{
    return wizard.field(QStringLiteral("toTime")).toTime();
}

// False both for unrestricted hours and for restricted but invalid ones; IsHoursChoiceComplete()
// tells the two apart.
bool HasRestrictedHours(QWizard const& wizard)
{
    return BoolField(wizard, "restrictedHours")
        && AreHoursValid(FromTime(wizard), ToTime(wizard), wizard.field(QStringLiteral("region")).toString());
}

bool IsHoursChoiceComplete(QWizard const& wizard)
{
    return !BoolField(wizard, "restrictedHours") || HasRestrictedHours(wizard);
}

// The hours run from 00 to 23, so half past one in the afternoon becomes "13:30:00".
std::string KeyTime(QTime const& time)
{
    return QLocale::c().toString(time, QStringLiteral("hh:mm:ss")).toStdString();
}

std::string ExpirationTimestamp(QDate const& date)
{
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd")).toStdString() + " 00:00:00.000000000000";
}

std::string EncodedPasscode(QString const& passcode)
{
    Cryptographer const* const cryptographer = TheCryptographer::instance();
    std::string hashed = cryptographer->hashTypedPassword(passcode);
    // Declared after the hash, so it is destroyed first: the wipe happens while the string still
    // exists and after the encoded result has been made.
    secret::WipeOnExit const wipe(hashed);
    return cryptographer->encodePassword(hashed);
}

// A count of 90 with unit 0 gives 90 * 60 = 5400 seconds; a count of 2 with unit 1 gives 2 * 3600
// = 7200.
unsigned SessionDurationSeconds(bool restricted, unsigned count, int unit)
{
    if (!restricted || count == 0) {
        return 0;
    }
    return count * (unit != 0 ? 3600 : 60);
}

QDate Today()
{
    boost::gregorian::date const today = KeyClock::universalTime().date();
    return QDate(today.year(), today.month(), today.day());
}

// Today gives 0, a date three days ahead gives 3 and a past date gives a negative number.
qint64 DaysFromToday(QDate const& date)
{
    return Today().daysTo(date);
}

QString DisplayedTime(QTime const& time)
{
    return QLocale().toString(time, QStringLiteral("h:mm AP"));
}

QString DisplayedDate(QDate const& date)
{
    return QLocale().toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
}

// Must test the unit as SessionDurationSeconds() does, or the unit shown would differ from the one
// stored.
QString DurationUnit(int unit)
{
    return unit != 0 ? QObject::tr("hours") : QObject::tr("minutes");
}

DescriptorChoices ReadDescriptorChoices(QWizard const& wizard)
{
    DescriptorChoices choices;
    choices.active = BoolField(wizard, "active");
    for (std::size_t month = 0; month < MonthFields.size(); ++month) {
        choices.months[month] = BoolField(wizard, MonthFields[month]);
    }
    for (std::size_t day = 0; day < WeekdayFields.size(); ++day) {
        choices.weekdays[day] = BoolField(wizard, WeekdayFields[day]);
    }

    // Restricted but invalid hours take the else branch and would make the key active all day,
    // which is why IsHoursChoiceComplete() must be checked before finishing.
    if (HasRestrictedHours(wizard)) {
        choices.activeFrom = KeyTime(FromTime(wizard));
        choices.activeTo = KeyTime(ToTime(wizard));
        choices.activeRegion = wizard.field(QStringLiteral("region")).toString().toStdString();
    } else {
        choices.activeFrom = UnrestrictedTime;
        choices.activeTo = UnrestrictedTime;
    }

    // Without a valid passcode nothing is encoded and the password stays empty.
    if (BoolField(wizard, "passcodeIsValid")) {
        QString const passcode = wizard.field(QStringLiteral("passcode")).toString();
        QUORVANE_ASSERT(!passcode.isEmpty());
        choices.password = EncodedPasscode(passcode);
    }

    choices.sessionDuration = SessionDurationSeconds(BoolField(wizard, "restrictedDuration"),
                                                     wizard.field(QStringLiteral("durationSpinBox")).toUInt(),
                                                     wizard.field(QStringLiteral("durationComboBox")).toInt());

    // Unlike the hours and the passcode, the expiration has no switch to turn it off, so a valid
    // date is required every time.
    QDate const expirationDateCalendar = wizard.field(QStringLiteral("expirationDateCalendar")).toDate();
    QUORVANE_ASSERT(expirationDateCalendar.isValid());
    choices.expirationDate = ExpirationTimestamp(expirationDateCalendar);
    return choices;
}

} // namespace keychoices
