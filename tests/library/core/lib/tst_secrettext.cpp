#include "core/lib/secrettext.h"

#include "core/lib/secretwipe.h"
#include "support/heapwatch.h"

#include <QtTest>

#include <algorithm>

namespace {

QString const Secret = QStringLiteral("Typed-Secret-Growing-Longer");

// The units of a block past the text, up to `end`, which its owner still
// holds.
bool IsZeroFrom(QStringView text, int end)
{
    return std::all_of(text.data() + text.size(), text.data() + end, [](QChar unit) { return unit.isNull(); });
}

} // namespace

// A secret typed into its own block: edited in place, wiped wherever it
// drops characters, moved to a larger block only with the old one wiped,
// handed over whole, and wiped when it goes. What it leaves is looked for in
// the heap (support/heapwatch: a test program of its own).
class TestSecretText : public QObject
{
    Q_OBJECT

private slots:
    void editsInPlace();
    void wipesWhatItDrops();
    void takeHandsOverTheBlock();
    void wipeKeepsTheBlock();
    void leavesNothingBehind_data();
    void leavesNothingBehind();
};

void TestSecretText::editsInPlace()
{
    SecretText text(64);
    QChar const* const block = text.view().data();
    text.replace(0, 0, u"Secret");
    text.replace(6, 0, u"!");
    text.replace(0, 1, u"Very s");
    text.replace(5, 2, u"");
    text.replace(1, 0, u"X");

    QCOMPARE(text.view().toString(), QString("VXery cret!"));
    QCOMPARE(text.size(), 11);
    QCOMPARE(text.view().data(), block);
}

void TestSecretText::wipesWhatItDrops()
{
    SecretText text(64);
    text.replace(0, 0, u"Secret-42");
    text.replace(2, 4, u"x");

    QCOMPARE(text.view().toString(), QString("Sex-42"));
    QVERIFY(IsZeroFrom(text.view(), 9));
}

void TestSecretText::takeHandsOverTheBlock()
{
    SecretText text(64);
    text.replace(0, 0, u"Secret");
    QChar const* const block = text.view().data();

    QString taken = text.take();

    QCOMPARE(taken, QString("Secret"));
    QCOMPARE(taken.constData(), block);
    QVERIFY(taken.isDetached());
    QCOMPARE(text.size(), 0);
    QVERIFY(text.view().data() != block);
    secret::Wipe(taken);
    // The text goes on in its new block.
    text.replace(0, 0, u"again");
    QCOMPARE(text.view().toString(), QString("again"));
}

void TestSecretText::wipeKeepsTheBlock()
{
    SecretText text(64);
    text.replace(0, 0, u"Secret");
    QChar const* const block = text.view().data();

    text.wipe();

    QCOMPARE(text.size(), 0);
    QCOMPARE(text.view().data(), block);
    QVERIFY(IsZeroFrom(text.view(), 6));
}

void TestSecretText::leavesNothingBehind_data()
{
    QTest::addColumn<bool>("plainString");
    QTest::addColumn<bool>("taken");

    QTest::newRow("grown past its block, taken and wiped") << false << true;
    QTest::newRow("grown past its block, destroyed") << false << false;
    // The same typing into a plain string leaves the blocks it outgrew.
    QTest::newRow("a plain string, wiped") << true << true;
}

// Typed character by character into a block of four, so that it moves to
// larger blocks again and again.
void TestSecretText::leavesNothingBehind()
{
    QFETCH(bool, plainString);
    QFETCH(bool, taken);

    heapwatch::Watch watch;
    watch.addTyped("secret", Secret, 8);
    if (plainString) {
        QString text;
        text.reserve(4);
        for (QChar const typed : Secret) {
            text.append(typed);
        }
        secret::Wipe(text);
    } else {
        SecretText text(4);
        for (QChar const typed : Secret) {
            text.replace(text.size(), 0, QStringView(&typed, 1));
        }
        // Compared in place: a copy would be left behind.
        QVERIFY(text.view() == Secret);
        if (taken) {
            QString kept = text.take();
            secret::Wipe(kept);
        }
    }
    heapwatch::Findings const findings = watch.finish();

    QVERIFY(findings.blocksLookedAt > 0);
    QCOMPARE(findings.names, plainString ? QStringList{"secret"} : QStringList());
}

QTEST_MAIN(TestSecretText)
#include "tst_secrettext.moc"
