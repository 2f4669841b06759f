/*
 * Checks how an EventLog shows records: as literal text on a line with time and host, with the
 * first failed outcome in red, and on a background that follows whether it is collecting. The
 * tests that add text switch collecting on first. Results are read back from the log's document,
 * its generated HTML and its palette.
 */
#include "view/eventlog.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

namespace {

// Day, minute and second have one digit each, so the expected "Mar 04 12:05:06" also proves the
// zero padding.
const QDateTime Noon(QDate(2026, 3, 4), QTime(12, 5, 6));

// The colour of the character at the given position of the log's text.
QColor colourAt(EventLog const& log, int position)
{
    QTextCursor cursor(log.document());
    cursor.setPosition(position);
    // A cursor's charFormat describes the character before its position, so the cursor is moved
    // one character on to read the one at the given position.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor.charFormat().foreground().color();
}

const QColor White(255, 255, 255);
const QColor LightGrey(211, 211, 211);

// The log's base colour when it is the same in every colour group, else an
// invalid colour.
QColor baseColour(EventLog const& log)
{
    const QColor active = log.palette().color(QPalette::Active, QPalette::Base);
    for (QPalette::ColorGroup group : {QPalette::Inactive, QPalette::Disabled}) {
        if (log.palette().color(group, QPalette::Base) != active) {
            // An invalid colour equals neither White nor LightGrey, so one differing group is
            // enough to fail the caller's comparison.
            return QColor();
        }
    }
    return active;
}

} // namespace

class TestEventLog : public QObject
{
    Q_OBJECT

private slots:
    void lineShowsTimeHostAndRecord();
    void markupInRecordIsShownAsText_data();
    void markupInRecordIsShownAsText();
    void onlyFirstFailedOutcomeIsRed();
    void recordsBecomeParagraphsOfTheirOwn();
    void collectingSwitchesColourAndEmptiesLog();
    void hostNameIsNeverEmpty();
};

void TestEventLog::lineShowsTimeHostAndRecord()
{
    EventLog log;
    log.setCollecting(true);
    QTextCursor(log.document()).insertHtml(EventLog::formatLine(Noon, "node1", "CEF:0|a|b|c=d"));
    QCOMPARE(log.toPlainText(), QString("Mar 04 12:05:06 node1 CEF:0|a|b|c=d"));
}

void TestEventLog::markupInRecordIsShownAsText_data()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("image") << "fname=<img src=\"/etc/passwd\">";
    QTest::newRow("link") << "msg=<a href=\"https://x.example\">click</a>";
    QTest::newRow("hidden line") << "fname=a<br>Mar 04 forged outcome=success";
    QTest::newRow("entity") << "fname=&lt;b&gt; & co";
    QTest::newRow("font tag") << "fname=<font color=\"red\">outcome=failure</font>";
    // Rendered as ordinary HTML, the two blanks would collapse into one.
    QTest::newRow("blanks kept") << "fname=two  blanks";
}

void TestEventLog::markupInRecordIsShownAsText()
{
    QFETCH(QString, record);
    EventLog log;
    log.setCollecting(true);
    log.appendRecord(record);
    const QString shown = log.toPlainText();
    // Time and host vary from run to run, so only the end of the line is compared.
    QVERIFY2(shown.endsWith(" " + record), qPrintable(shown));
    // Escaped text appears in toHtml as "&lt;img", so a literal "<img" could only come from a real
    // element.
    QVERIFY(!log.toHtml().contains("<img"));
    QVERIFY(!log.toHtml().contains("<a href"));
}

void TestEventLog::onlyFirstFailedOutcomeIsRed()
{
    EventLog log;
    log.setCollecting(true);
    const QString record = "CEF:0|x outcome=failure reason=outcome=failure";
    log.appendRecord(record);
    const QString shown = log.toPlainText();
    int const first = shown.indexOf("outcome=failure");
    int const second = shown.indexOf("outcome=failure", first + 1);
    QVERIFY(first > 0 && second > first);
    QCOMPARE(colourAt(log, first), QColor(Qt::red));
    // "outcome=failure" has 15 characters, so first + 14 is its last one.
    QCOMPARE(colourAt(log, first + 14), QColor(Qt::red));
    QVERIFY(colourAt(log, first - 1) != QColor(Qt::red));
    QVERIFY(colourAt(log, second) != QColor(Qt::red));
}

void TestEventLog::recordsBecomeParagraphsOfTheirOwn()
{
    EventLog log;
    log.setCollecting(true);
    log.appendRecord("first outcome=failure");
    log.appendRecord("second outcome=success");
    QCOMPARE(log.document()->blockCount(), 2);
    // A block's length includes its paragraph separator, so its last visible character is at
    // position + length - 2.
    const QTextBlock second = log.document()->lastBlock();
    QVERIFY(second.text().endsWith(" second outcome=success"));
    // The red of the line before must not carry over.
    QVERIFY(colourAt(log, second.position() + second.length() - 2) != QColor(Qt::red));
}

void TestEventLog::collectingSwitchesColourAndEmptiesLog()
{
    EventLog log;
    QCOMPARE(baseColour(log), LightGrey);
    QVERIFY(log.isReadOnly());
    QCOMPARE(log.lineWrapMode(), QTextEdit::NoWrap);
    log.setCollecting(true);
    QCOMPARE(baseColour(log), White);
    log.appendRecord("one");
    log.setCollecting(false);
    QCOMPARE(baseColour(log), LightGrey);
    QVERIFY(log.document()->isEmpty());
    // Collecting again starts from an empty log; the record "one" does not come back.
    log.setCollecting(true);
    QVERIFY(log.document()->isEmpty());
}

void TestEventLog::hostNameIsNeverEmpty()
{
    const QString host = EventLog::hostName();
    QVERIFY(!host.isEmpty());
    // The limit is in UTF-8 bytes, which non-ASCII letters use up faster than characters.
    QVERIFY(host.toUtf8().size() <= 255);
}

QTEST_MAIN(TestEventLog)
#include "tst_eventlog.moc"
