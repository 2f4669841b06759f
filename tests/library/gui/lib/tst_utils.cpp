/*
 * Checks the helpers in utils: the wait cursor guard, copying a resource to a temporary file,
 * building names, reading the server's date texts and turning a local day into a UTC interval. Two
 * things are shared by the whole process and have to be put back: the stack of override cursors,
 * which cleanup() empties, and the time zone, which is New York except inside the interval test.
 * The resources and translations must be set up first, which initTestCase() does once.
 */
#include "gui/lib/qutils.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTemporaryFile>
#include <QTranslator>
#include <QtTest>

#include <ctime>

namespace {
// The override cursor's shape, or -1 when none is set.
int OverrideShape()
{
    // QApplication keeps override cursors as a stack and gives back the top one, or null when the
    // stack is empty.
    QCursor const* cursor = QApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

// A file that can't be opened gives a marker text instead of an empty array, so it can't be
// mistaken for an empty file. It is opened without the Text flag, which keeps line endings as they
// are.
QByteArray ReadAll(QString const& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
} // namespace

class TestUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void waitCursorIsTakenBackAtEnd();
    void restoredWaitCursorLeavesOuterOne();
    void waitCursorWithoutSetTakesOneOffAtOnce();
    void copyIsByteForByte_data();
    void copyIsByteForByte();
    void copyFailsWithEmptyResult_data();
    void copyFailsWithEmptyResult();
    void stringFromVariant();
    void names_data();
    void names();
    void dateTimeFromServerText_data();
    void dateTimeFromServerText();
    void utcIntervalOfLocalDay_data();
    void utcIntervalOfLocalDay();

private:
    // Has to live as long as the tests that need the translated name patterns, so it is a member
    // and not local to initTestCase().
    QTranslator m_translator;
};

void TestUtils::initTestCase()
{
    resources::InitializeDataResources();
    QVERIFY(translations::Install(m_translator));
    // A zone with daylight saving, so that the day intervals cross a change.
    qputenv("TZ", "America/New_York");
    // Makes the C library read TZ again; changing the variable alone need not reach code that has
    // already loaded a zone.
    tzset();
}

// A failed check can leave its function with cursors still set. Each call to
// restoreOverrideCursor() takes off just one, hence the loop.
void TestUtils::cleanup()
{
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
}

void TestUtils::waitCursorIsTakenBackAtEnd()
{
    {
        utils::WaitCursor waitCursor(true);
        QCOMPARE(OverrideShape(), int(Qt::WaitCursor));
    }
    // The guard has gone out of scope without restore() being called, so its destructor took the
    // cursor off.
    QCOMPARE(OverrideShape(), -1);
}

// With two guards the stack holds two wait cursors. However often the inner one is restored, it
// may take off one only: a second pop would empty the stack and give -1 while the outer guard is
// still active.
void TestUtils::restoredWaitCursorLeavesOuterOne()
{
    utils::WaitCursor outer(true);
    {
        utils::WaitCursor inner(true);
        inner.restore();
        inner.restore();
        QCOMPARE(OverrideShape(), int(Qt::WaitCursor));
    }
    // The inner guard's destructor has run by now and must not pop again after its restore().
    QCOMPARE(OverrideShape(), int(Qt::WaitCursor));
    outer.restore();
    QCOMPARE(OverrideShape(), -1);
}

// Passing false lifts the current override cursor, for example to show a dialog during a long
// operation. Of the two cursors set here the upper one goes at once and the cross remains.
void TestUtils::waitCursorWithoutSetTakesOneOffAtOnce()
{
    QApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    {
        utils::WaitCursor off(false);
        QCOMPARE(OverrideShape(), int(Qt::CrossCursor));
        off.restore();
    }
    // Neither restore() nor the destructor takes off another cursor, and the lifted wait cursor
    // isn't put back either.
    QCOMPARE(OverrideShape(), int(Qt::CrossCursor));
}

// Each row pairs a resource with the file it must equal. The dictionary rows need the en_US
// Hunspell files installed at these paths.
void TestUtils::copyIsByteForByte_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("original");
    QTest::newRow("line endings, UTF-8, no final line feed")
        << ":/fixtures/mixed.txt" << QFINDTESTDATA("fixtures/mixed.txt");
    QTest::newRow("dictionary") << ":resources/resource.dic"
                                << "/usr/share/hunspell/en_US.dic";
    QTest::newRow("affix") << ":resources/resource.aff"
                           << "/usr/share/hunspell/en_US.aff";
}

void TestUtils::copyIsByteForByte()
{
    QFETCH(QString, resource);
    QFETCH(QString, original);
    // Owns the file on disk and deletes it when destroyed, so it has to stay in scope until the
    // copy has been read.
    QTemporaryFile file;
    const QString fileName = utils::CopyResourceToTempororyFile(resource, file);
    QVERIFY(!fileName.isEmpty());
    // The returned name is the temporary file's own, written with the platform's separators.
    QCOMPARE(fileName, QDir::toNativeSeparators(file.fileName()));
    QVERIFY(ReadAll(fileName) == ReadAll(original));
}

// Failure is reported only through an empty file name, so callers have to test for it before using
// the result.
void TestUtils::copyFailsWithEmptyResult_data()
{
    QTest::addColumn<QString>("resource");
    QTest::newRow("empty path") << "";
    QTest::newRow("missing resource") << ":/fixtures/absent.txt";
}

void TestUtils::copyFailsWithEmptyResult()
{
    QFETCH(QString, resource);
    QTemporaryFile file;
    QVERIFY(utils::CopyResourceToTempororyFile(resource, file).isEmpty());
}

void TestUtils::stringFromVariant()
{
    QCOMPARE(utils::GetStringFromVariant(QVariant(42)), QString("42"));
    // The bytes are taken as text; they don't come back in some encoded or quoted form.
    QCOMPARE(utils::GetStringFromVariant(QVariant(QByteArray("bytes"))), QString("bytes"));
}

// Both forms need a first and a last name. If either is missing the result is empty, even when the
// other parts are there; a missing middle name only drops out, without leaving a double space.
void TestUtils::names_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("alphabetical");
    QTest::newRow("all three") << "First"
                               << "Middle"
                               << "Last"
                               << "First Middle Last"
                               << "Last, First Middle";
    QTest::newRow("no middle") << "First"
                               << ""
                               << "Last"
                               << "First Last"
                               << "Last, First";
    QTest::newRow("first only") << "First"
                                << ""
                                << ""
                                << ""
                                << "";
    QTest::newRow("no first") << ""
                              << "Middle"
                              << "Last"
                              << ""
                              << "";
    QTest::newRow("no last") << "First"
                             << "Middle"
                             << ""
                             << ""
                             << "";
    // Guards against filling the pattern one argument at a time. With "%1 %2 %3", putting in "%2"
    // first gives "%2 %2 %3", and the next argument would then replace both. All parts have to be
    // inserted in one step.
    QTest::newRow("placeholders stay as typed") << "%2"
                                                << "%1"
                                                << "%3"
                                                << "%2 %1 %3"
                                                << "%3, %2 %1";
    // The helpers take std::string, so the names pass through UTF-8 and have to come back
    // unharmed.
    QTest::newRow("UTF-8") << "Zoë"
                           << ""
                           << "Ångström"
                           << "Zoë Ångström"
                           << "Ångström, Zoë";
}

void TestUtils::names()
{
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, last);
    QFETCH(QString, full);
    QFETCH(QString, alphabetical);
    const std::string f = first.toStdString(), m = middle.toStdString(), l = last.toStdString();
    QCOMPARE(utils::GetFullName(f, m, l), full);
    QCOMPARE(utils::GetAlphabeticalName(f, m, l), alphabetical);
}

void TestUtils::dateTimeFromServerText_data()
{
    // Every row is what the toolkit's general parser made of the text, in the
    // C locale and in the Arabic one alike: the texts must read as they
    // always have.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    auto const utc = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    // The moment shared by the rows that spell the same time in different ways.
    const QDateTime moment = utc(2019, 5, 6, 13, 45, 10);
    QTest::newRow("19 characters") << "2019-05-06 13:45:10" << moment;
    QTest::newRow("with fraction") << "2019-05-06 13:45:10.123456789012" << moment;
    // The fraction is cut off. Rounding it would carry through seconds, day and year to 2020-01-01
    // 00:00:00.
    QTest::newRow("fraction not rounded") << "2019-12-31 23:59:59.999999999999" << utc(2019, 12, 31, 23, 59, 59);
    // Only the first 19 characters count. What follows isn't examined, so a "Z" passes as well as
    // a fraction does.
    QTest::newRow("anything after the seconds") << "2019-05-06 13:45:10Z" << moment;
    QTest::newRow("space after the seconds") << "2019-05-06 13:45:10 " << moment;
    // An hour that the local clock (New York) skips still exists in UTC.
    QTest::newRow("hour skipped locally") << "2020-03-08 02:30:00.000000000000" << utc(2020, 3, 8, 2, 30, 0);
    QTest::newRow("null date") << "1753-01-01 00:00:00.000000000000" << utc(1753, 1, 1, 0, 0, 0);
    QTest::newRow("before the null date") << "1752-12-31 23:59:59" << utc(1752, 12, 31, 23, 59, 59);
    QTest::newRow("first year") << "0001-01-01 00:00:00" << utc(1, 1, 1, 0, 0, 0);
    // Years below 100 are taken literally: 0019 is the year 19 and not 1919.
    QTest::newRow("small year") << "0019-05-06 13:45:10" << utc(19, 5, 6, 13, 45, 10);
    QTest::newRow("last second") << "9999-12-31 23:59:59" << utc(9999, 12, 31, 23, 59, 59);
    QTest::newRow("leap day") << "2020-02-29 23:59:59" << utc(2020, 2, 29, 23, 59, 59);
    // 2000 can be divided by 400 and so has a leap day, unlike 1900 further down.
    QTest::newRow("leap day of a 400th year") << "2000-02-29 00:00:00" << utc(2000, 2, 29, 0, 0, 0);
    // A plus sign where a number starts reads as nothing.
    QTest::newRow("plus for the year's first digit") << "+019-05-06 13:45:10" << utc(19, 5, 6, 13, 45, 10);
    // The field keeps its width of two characters: "+5" is read as 5 and gives the same May as
    // "05".
    QTest::newRow("plus for the month's first digit") << "2019-+5-06 13:45:10" << moment;
    QTest::newRow("plus for the hour's first digit") << "2019-05-06 +3:45:10" << utc(2019, 5, 6, 3, 45, 10);
    // Here "+1" fills the seconds field and reads as second 1, so the text is still 19 characters
    // long.
    QTest::newRow("plus for the seconds' first digit") << "2019-05-06 13:45:+1" << utc(2019, 5, 6, 13, 45, 1);

    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("date only") << "2019-05-06" << QDateTime();
    QTest::newRow("no seconds") << "2019-05-06 13:45" << QDateTime();
    // With 18 characters the text is too short, even though its last field could be read as a
    // number.
    QTest::newRow("one digit short") << "2019-05-06 13:45:1" << QDateTime();
    QTest::newRow("malformed") << "06.05.2019 13:45:10" << QDateTime();
    QTest::newRow("one-digit month") << "2019-5-06 13:45:10" << QDateTime();
    // A space fills the place of the first digit, so the length is right and only the character is
    // wrong. Unlike a plus sign, a space is not accepted.
    QTest::newRow("one-digit hour") << "2019-05-06  3:45:10" << QDateTime();
    QTest::newRow("leading space") << " 2019-05-06 13:45:10" << QDateTime();
    QTest::newRow("ISO separator") << "2019-05-06T13:45:10" << QDateTime();
    QTest::newRow("slashes") << "2019/05/06 13:45:10" << QDateTime();
    QTest::newRow("dashes in the time") << "2019-05-06 13-45-10" << QDateTime();
    QTest::newRow("letter in the seconds") << "2019-05-06 13:45:1x" << QDateTime();
    QTest::newRow("space in the seconds") << "2019-05-06 13:45:1 " << QDateTime();
    // Only one plus sign is let through, and only at the start of a field.
    QTest::newRow("two plus signs") << "++19-05-06 13:45:10" << QDateTime();
    QTest::newRow("minus sign") << "2019-05-06 13:45:-1" << QDateTime();
    QTest::newRow("negative year") << "-001-01-01 00:00:00" << QDateTime();
    // QDate knows no year 0, so this can't become a valid date although each character is a digit.
    QTest::newRow("year 0") << "0000-01-01 00:00:00" << QDateTime();
    // Only the digits 0 to 9 count, whatever the locale. In UTF-8 these digits take more than one
    // byte each, so they also shift the positions of what follows.
    QTest::newRow("Arabic-Indic digits") << "٢٠١٩-05-06 13:45:10" << QDateTime();
    QTest::newRow("Arabic-Indic digit in the seconds") << "2019-05-06 13:45:1٠" << QDateTime();
    QTest::newRow("full-width digits") << "２０１９-05-06 13:45:10" << QDateTime();
    QTest::newRow("month 0") << "2019-00-10 00:00:00" << QDateTime();
    QTest::newRow("month 13") << "2019-13-01 00:00:00" << QDateTime();
    QTest::newRow("day 0") << "2019-05-00 00:00:00" << QDateTime();
    QTest::newRow("April 31") << "2019-04-31 00:00:00" << QDateTime();
    QTest::newRow("leap day of a common year") << "2019-02-29 00:00:00" << QDateTime();
    // 1900 can be divided by 100 but not by 400, so it has no February 29.
    QTest::newRow("leap day of a 100th year") << "1900-02-29 00:00:00" << QDateTime();
    QTest::newRow("hour 24") << "2019-05-06 24:00:00" << QDateTime();
    QTest::newRow("minute 60") << "2019-05-06 23:60:00" << QDateTime();
    // Seconds end at 59; QTime has no place for a 60th.
    QTest::newRow("leap second") << "2019-05-06 23:59:60" << QDateTime();
}

void TestUtils::dateTimeFromServerText()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const QDateTime parsed = utils::GetDateTimeFromStringDateTime(text.toStdString(), Qt::UTC);
    // Validity is compared first. For the rows that expect an invalid time this is the whole
    // check, since the values of invalid times say nothing.
    QCOMPARE(parsed.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(parsed, expected);
        // Checked separately because == on QDateTime compares moments: the same moment held in
        // local time would pass the line above.
        QCOMPARE(parsed.timeSpec(), Qt::UTC);
        QCOMPARE(parsed.time(), expected.time());
    }
}

void TestUtils::utcIntervalOfLocalDay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    auto const utc = [](int y, int mo, int d, int h, int mi, int s, int ms) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
    };
    const QByteArray newYork("America/New_York");
    // Local midnight is 05:00 UTC at UTC-5, and the end is 24 hours later less one millisecond.
    // The rows below keep that same length, also on days that are shorter or longer.
    QTest::newRow("winter day") << newYork << QDate(2020, 1, 15) << utc(2020, 1, 15, 5, 0, 0, 0)
                                << utc(2020, 1, 16, 4, 59, 59, 999);
    // 23 local hours: the end lies one hour after the local day's last moment.
    QTest::newRow("clocks go forward") << newYork << QDate(2020, 3, 8) << utc(2020, 3, 8, 5, 0, 0, 0)
                                       << utc(2020, 3, 9, 4, 59, 59, 999);
    // 25 local hours: the end lies one hour before it.
    QTest::newRow("clocks go back") << newYork << QDate(2020, 11, 1) << utc(2020, 11, 1, 4, 0, 0, 0)
                                    << utc(2020, 11, 2, 3, 59, 59, 999);
    // The clock went from 23:59 to 01:00 (UTC-2): there was no local midnight.
    QTest::newRow("day without midnight") << QByteArray("America/Sao_Paulo") << QDate(2018, 11, 4)
                                          << utc(2018, 11, 4, 3, 0, 0, 0) << utc(2018, 11, 5, 2, 59, 59, 999);
}

void TestUtils::utcIntervalOfLocalDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    // Remembers the zone set in initTestCase(), which the other tests expect.
    const QByteArray testZone = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
    const std::pair<QDateTime, QDateTime> interval = utils::DateToDurationUTC(date);
    // The zone goes back before the first check, because a failing QCOMPARE returns from the
    // function and would skip it.
    qputenv("TZ", testZone);
    tzset();
    QCOMPARE(interval.first, start);
    QCOMPARE(interval.second, end);
    // Equal moments in another time spec would pass the comparisons above, so UTC is checked by
    // itself.
    QCOMPARE(interval.first.timeSpec(), Qt::UTC);
    QCOMPARE(interval.second.timeSpec(), Qt::UTC);
}

QTEST_MAIN(TestUtils)
#include "tst_utils.moc"
