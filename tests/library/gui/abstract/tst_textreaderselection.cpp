#include "gui/abstract/textreader.h"

#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

// The X11 primary selection is a way out for the selected text that the
// text edit takes by itself, at every change of the selection; it answers to
// the same copy right and is counted as a copy when another program (or this
// one) reads it.
class TestTextReaderSelection : public QObject
{
    Q_OBJECT

private slots:
    void primarySelectionAnswersToTheCopyRight_data();
    void primarySelectionAnswersToTheCopyRight();
};

void TestTextReaderSelection::primarySelectionAnswersToTheCopyRight_data()
{
    QTest::addColumn<bool>("permitted");

    QTest::newRow("permitted") << true;
    QTest::newRow("refused") << false;
}

void TestTextReaderSelection::primarySelectionAnswersToTheCopyRight()
{
    QFETCH(bool, permitted);

    QClipboard* const clipboard = QApplication::clipboard();
    QVERIFY(clipboard->supportsSelection());
    clipboard->clear(QClipboard::Selection);

    QAction copyAction;
    copyAction.setEnabled(permitted);
    TextReader reader(nullptr);
    reader.setCopyAction(&copyAction);
    reader.setReadOnly(true);
    reader.setPlainText(QStringLiteral("left\nright"));
    reader.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reader));
    QSignalSpy copied(&reader, &AbstractTextReader::copyBytesToClipboard);

    QTest::keySequence(&reader, QKeySequence::SelectAll);
    QVERIFY(reader.textCursor().hasSelection());
    QCOMPARE(copied.count(), 0);

    QString const offered = clipboard->text(QClipboard::Selection);
    QCOMPARE(offered, permitted ? QStringLiteral("left\nright") : QString());
    QCOMPARE(copied.count(), permitted ? 1 : 0);
    if (permitted) {
        QCOMPARE(copied.first().first().toUInt(), 10u);
    }

    // Read again: the selection left once and is counted once.
    clipboard->text(QClipboard::Selection);
    QCOMPARE(copied.count(), permitted ? 1 : 0);
}

QTEST_MAIN(TestTextReaderSelection)

#include "tst_textreaderselection.moc"
