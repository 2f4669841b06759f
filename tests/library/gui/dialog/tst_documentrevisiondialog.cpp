/*
 * Checks the revision dialog from outside, through its constructor arguments, caption, text edit
 * and buttons. Slots ending in _data supply rows, and Qt Test runs the slot of the same name once
 * for each row. Warnings are captured by swapping the process-wide message handler, so a collector
 * has to exist before the dialog whose constructor it observes. The expected captions hold only in
 * a zone five and a half hours ahead of UTC.
 */
#include "gui/dialog/documentrevisiondialog.h"
#include "resources/translations/translations.h"
#include "support/consoletesting.h"
#include "support/hostiletext.h"
#include "support/textonlybody.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

namespace {

// The toolkit warnings written while a dialog was built.
QStringList g_warnings;

// A plain function, because qInstallMessageHandler() takes a function pointer that can carry no
// state; hence the global list. Messages of other types are dropped, not passed on to the previous
// handler.
void CollectWarnings(QtMsgType type, QMessageLogContext const&, QString const& message)
{
    if (type == QtWarningMsg) {
        g_warnings << message;
    }
}

// Redirects messages for the lifetime of the object. Being scoped, it also restores the handler
// when a failed QVERIFY or QCOMPARE returns from the test early.
class WarningCollector
{
public:
    WarningCollector()
        : m_previous(qInstallMessageHandler(CollectWarnings))
    {
        // Entries outlive the collector that gathered them, so a new one starts by dropping those
        // of the test row before.
        g_warnings.clear();
    }
    ~WarningCollector() { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous;
};

QTextEdit* Body(QDialog const& dialog)
{
    return dialog.findChild<QTextEdit*>();
}

} // namespace

// The read-only view of one revision of a document. The tests run in
// Asia/Kolkata (UTC+05:30 all year), so local time visibly differs from
// the server's UTC.
class TestDocumentRevisionDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titleShowsNameAndLocalRevisionTime_data();
    void titleShowsNameAndLocalRevisionTime();
    void unreadableRevisionLeavesNoTitleAndOneWarning_data();
    void unreadableRevisionLeavesNoTitleAndOneWarning();
    void bodyIsShownButCannotBeSelectedOrCopied();
    void bodyOverTheLayoutBudgetIsShownAsItsText_data();
    void bodyOverTheLayoutBudgetIsShownAsItsText();
    void cannotBeMadeSmallerThan800By600();
    void closeButtonEndsTheDialog();

private:
    // A member, so that it lives as long as the tests do: a QTranslator takes itself out of the
    // application when it is destroyed.
    QTranslator m_translator;
};

void TestDocumentRevisionDialog::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestDocumentRevisionDialog::titleShowsNameAndLocalRevisionTime_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("title");

    // 07:08:09 UTC plus 5:30 is 12:38:09; the fraction is not shown.
    QTest::newRow("twelve fractional digits play no part") << "Plan"
                                                           << "2024-03-05 07:08:09.123456789012"
                                                           << "Document 'Plan' (revision 2024-03-05 12:38:09)";
    // 20:00 plus 5:30 is 25:30, so day, month and year all roll over to 2024-01-01 01:30.
    QTest::newRow("past midnight local time is the next day") << "Budget"
                                                              << "2023-12-31 20:00:00.000000000000"
                                                              << "Document 'Budget' (revision 2024-01-01 01:30:00)";
    // Filling the title with chained arg() calls would put the time into the %2 of the name; this
    // row demands that the name survives.
    QTest::newRow("a name holding a place marker stays as typed")
        << "Plan %2 <b>"
        << "2024-03-05 07:08:09.000000000000"
        << "Document 'Plan %2 <b>' (revision 2024-03-05 12:38:09)";
    QTest::newRow("markup and the mark of changes stay as typed")
        << testsupport::HostileName << "2024-03-05 07:08:09.000000000000"
        << "Document '" + testsupport::HostileName + "' (revision 2024-03-05 12:38:09)";
}

void TestDocumentRevisionDialog::titleShowsNameAndLocalRevisionTime()
{
    QFETCH(QString, name);
    QFETCH(QString, revision);
    QFETCH(QString, title);

    const WarningCollector warnings;
    DocumentRevisionDialog dialog(name, revision, "<p>body</p>", nullptr);
    // Checked before show(), so that only warnings from the construction count.
    QVERIFY(g_warnings.isEmpty());
    QVERIFY(!dialog.windowIcon().isNull());
    dialog.show();
    QCOMPARE(testsupport::ShownCaption(dialog), title);
}

void TestDocumentRevisionDialog::unreadableRevisionLeavesNoTitleAndOneWarning_data()
{
    QTest::addColumn<QString>("revision");

    QTest::newRow("empty") << "";
    QTest::newRow("not a date") << "yesterday at noon";
    QTest::newRow("cut short") << "2024-03-05 07:08";
}

void TestDocumentRevisionDialog::unreadableRevisionLeavesNoTitleAndOneWarning()
{
    QFETCH(QString, revision);

    const WarningCollector warnings;
    const DocumentRevisionDialog dialog("Plan", revision, "<p>The body still shows.</p>", nullptr);
    QCOMPARE(dialog.windowTitle(), QString());
    // The whole list is compared, so a second warning or a changed wording of this one fails the
    // test.
    QCOMPARE(g_warnings,
             QStringList("DocumentRevisionDialog::DocumentRevisionDialog: not documentRevisionDateTimeUTC.isValid()"));
    QCOMPARE(Body(dialog)->toPlainText(), QString("The body still shows."));
}

void TestDocumentRevisionDialog::bodyIsShownButCannotBeSelectedOrCopied()
{
    DocumentRevisionDialog dialog("Plan", "2024-03-05 07:08:09.000000000000",
                                  "<h1>Heading</h1><p>Some <b>bold</b> text.</p>", nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTextEdit* const body = Body(dialog);
    QCOMPARE(body->toPlainText(), QString("Heading\nSome bold text."));
    QVERIFY(body->isReadOnly());
    QCOMPARE(body->textInteractionFlags(), Qt::NoTextInteraction);

    // A known clipboard text makes a copy detectable: had Ctrl+A and Ctrl+C worked, the body's
    // text would replace it.
    QApplication::clipboard()->setText("before");
    // Mouse events go to the viewport, which is what receives them in a scroll area, while keys go
    // to the text edit itself. A double click could select a word if selection were allowed.
    QTest::mouseClick(body->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseDClick(body->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::keyClick(body, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(body, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClicks(body, "typed");
    QVERIFY(!body->textCursor().hasSelection());
    QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    QCOMPARE(body->toPlainText(), QString("Heading\nSome bold text."));
}

// Each row: a body, whether its layout would cost more than the budget, and
// how its text starts. Such a body is shown as its text under the line that
// says so; any other without it.
void TestDocumentRevisionDialog::bodyOverTheLayoutBudgetIsShownAsItsText_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("overBudget");
    QTest::addColumn<QString>("text");

    QTest::newRow("within the budget") << "<h1>Heading</h1><p>Some <b>bold</b> text.</p>" << false << "Heading";
    QTest::newRow("words in eight nested tables")
        << testsupport::OverBudgetBody("Costly words") << true << "Costly words lorem ipsum";
}

void TestDocumentRevisionDialog::bodyOverTheLayoutBudgetIsShownAsItsText()
{
    QFETCH(QString, body);
    QFETCH(bool, overBudget);
    QFETCH(QString, text);

    DocumentRevisionDialog dialog("Plan", "2024-03-05 07:08:09.000000000000", body, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(Body(dialog)->toPlainText().startsWith(text));
    // Compared with the flag, not just verified, so the row within the budget also fails if the
    // notice appears.
    QCOMPARE(testsupport::ShowsTextOnlyNotice(Body(dialog)), overBudget);
}

void TestDocumentRevisionDialog::cannotBeMadeSmallerThan800By600()
{
    DocumentRevisionDialog dialog("Plan", "2024-03-05 07:08:09.000000000000", QString(), nullptr);
    dialog.show();
    // Qt clamps a resize to the minimum size, so asking for 300 by 200 has to leave at least 800
    // by 600.
    dialog.resize(300, 200);
    QCOMPARE(dialog.minimumSize(), QSize(800, 600));
    QVERIFY(dialog.width() >= 800);
    QVERIFY(dialog.height() >= 600);
}

void TestDocumentRevisionDialog::closeButtonEndsTheDialog()
{
    DocumentRevisionDialog dialog("Plan", "2024-03-05 07:08:09.000000000000", QString(), nullptr);
    QDialogButtonBox* const buttons = dialog.findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->buttons().size(), 1);
    QPushButton* const close = buttons->button(QDialogButtonBox::Close);
    QVERIFY(close);
    bool clicked = false;
    // Should Close do nothing, the answer leaves the dialog open: the test
    // fails there instead of hanging.
    auto const answering = consoletesting::answerNextModal<DocumentRevisionDialog>([&](DocumentRevisionDialog*) {
        // Taken before the click, so it records both that the answer ran and that the dialog was
        // visible at that time.
        clicked = dialog.isVisible();
        QTest::mouseClick(close, Qt::LeftButton);
    });
    dialog.exec();
    QVERIFY(clicked);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestDocumentRevisionDialog)
#include "tst_documentrevisiondialog.moc"
