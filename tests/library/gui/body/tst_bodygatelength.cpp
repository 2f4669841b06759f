#include "gui/body/bodygate.h"
#include "gui/layoutprobe/layoutrequest.h"
#include "support/gateprobe.h"
#include "support/heapwatch.h"

#include <QtTest>

#include <chrono>
#include <memory>
#include <string>

// A body longer than the layout probe takes is decided from its length: the
// gate makes no copy of it in UTF-8, the form that the digest of a request
// and the request handed to the probe are made of, which for a chain of
// long messages costs tens of megabytes and milliseconds at each showing.
// Looked for in the heap (support/heapwatch), against a body within the
// limit, which is encoded.
using bodygate::BodyCheck;
using bodygate::BodyGate;
using bodygate::Outcome;

Q_DECLARE_METATYPE(bodygate::Outcome)

class TestBodyGateLength : public QObject
{
    Q_OBJECT

private slots:
    void encodedOnlyWhenItFits_data();
    void encodedOnlyWhenItFits();
};

void TestBodyGateLength::encodedOnlyWhenItFits_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("filler");
    QTest::addColumn<int>("fillerLength");
    QTest::addColumn<Outcome>("outcome");
    int const limit = layoutprobe::MaximumBodyBytes;
    QString const words = QStringLiteral("Words of the body that only its UTF-8 copy holds as bytes");
    // Twelve characters of three bytes each in UTF-8.
    QString const han = QString(12, QChar(0x6C34));
    QTest::newRow("within the limit") << words << QStringLiteral("x") << limit / 2 << Outcome::Pending;
    QTest::newRow("more UTF-16 units than the limit has bytes")
        << words << QStringLiteral("x") << limit << Outcome::TextOnly;
    QTest::newRow("more bytes of UTF-8 than the limit, in fewer units")
        << han << QString(1, QChar(0x6C34)) << limit / 3 << Outcome::TextOnly;
}

void TestBodyGateLength::encodedOnlyWhenItFits()
{
    QFETCH(QString, marker);
    QFETCH(QString, filler);
    QFETCH(int, fillerLength);
    QFETCH(Outcome, outcome);
    testsupport::GateProbe const probe(testsupport::ScriptedProbe());
    layoutprobe::LayoutRequest const request = testsupport::ScreenRequest(
        QStringLiteral("<p>") + marker + QStringLiteral("</p>") + filler.repeated(fillerLength));
    std::string const utf8 = marker.toStdString();

    heapwatch::Watch watch;
    watch.add("the body in UTF-8", utf8);
    std::unique_ptr<BodyCheck> const check = BodyGate::Instance().check(request, BodyGate::ShowingTimeLimit);
    Outcome const decided = check->outcome();
    heapwatch::Findings const findings = watch.finish();

    QCOMPARE(decided, outcome);
    QCOMPARE(findings.names.contains(QStringLiteral("the body in UTF-8")), outcome == Outcome::Pending);
}

QTEST_MAIN(TestBodyGateLength)

#include "tst_bodygatelength.moc"
