#include "gui/abstract/textdocument.h"
#include "gui/body/boundedbody.h"
#include "gui/body/cheaprule.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>

#include <ace/Log_Msg.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

// What the body gate lets a window lay out without measuring it, on markup
// as another user may write it (the input, read as UTF-8): the body's text
// alone, which a window shows while the rest is measured, lays out within
// what its estimate says, within a wide margin; and a body the cheap rule
// lets through whole lays out within a small cost fixed in advance, that
// of a wide margin over the largest cheap body of ordinary paragraphs, and
// stays far under the height past which the layout may never end (about
// 8.4 million pixels) at the narrowest widths a window may have, where a
// line holds a character or none. What the gate measures instead is the layout
// probe's to limit. The time is the processor time of this thread, against
// the time per unit of the estimate that a body of ordinary paragraphs
// takes in this same process, so that neither a slow machine, nor the
// sanitizers, nor neighbours that take the processor away make a sound
// result fail. A layout that takes too
// long is weighed against the paragraphs timed again, then and there (the
// machine may have slowed since: memory the kernel reclaims in this thread
// counts as its time), and timed again itself; the fastest time counts.
// Texts whose estimate is past a small share of the budget are not laid
// out: under the sanitizers, three layouts of them at the limit could take
// longer than the fuzzer waits for an input.

namespace {

// How many times longer than its estimate a layout may take: the estimate
// rounds every cost up, but some shapes cost less per unit than the
// paragraphs it is measured against, and others more under the sanitizers.
double const Margin = 20;
// Time that any layout may take besides: setting up a document and its
// fonts.
double const Allowance = 0.1;
// The largest estimate laid out, as a share of the budget: a layout at its
// limit then takes about two seconds under the sanitizers.
double const LargestShare = 1.0 / 128;
int const Timings = 3;
// The widths a cheap body is laid out at for its height: narrower than any
// character, a few characters of the usual font, and one character of the
// largest font the cheap rule lets through. The tallest body that rule lets
// through on this machine, a character a line in that font, lays out at
// under half of this height.
qreal const NarrowWidths[] = {1, 40, 160};
qreal const MaximumCheapHeight = 1000000;

void Require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

// The refused resources are logged; a run would print millions of lines.
void Quiet(QtMsgType, QMessageLogContext const&, QString const&)
{
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Reads the markup into a document as wide as a reader and lays it out to
// its end; the processor time it took.
double LayOut(QString const& html)
{
    double const start = ThreadSeconds();
    TextDocument document(nullptr);
    document.setTextWidth(780);
    document.setHtml(html);
    volatile qreal const height = document.documentLayout()->documentSize().height();
    Q_UNUSED(height)
    return ThreadSeconds() - start;
}

// The height of the markup laid out at the width.
qreal HeightAt(QString const& html, qreal width)
{
    TextDocument document(nullptr);
    document.setTextWidth(width);
    document.setHtml(html);
    return document.documentLayout()->documentSize().height();
}

QString const Paragraph = QStringLiteral("<p>lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do "
                                         "eiusmod tempor incididunt ut labore et dolore magna aliqua.</p>\n");

// The processor time per unit of the estimate of ordinary paragraphs: the
// fastest of a few layouts.
double SecondsPerUnit()
{
    QString const body = Paragraph.repeated(1000);
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        times.push_back(LayOut(body));
    }
    return *std::min_element(times.begin(), times.end()) / bodygate::LayoutCostOf(body);
}

double PerUnit = 0;
// The most a body the cheap rule lets through may cost, in units of the
// estimate.
double CheapCeiling = 0;

// Whether laying the markup out takes no more than `units` of the
// estimate, within the allowance.
bool LaysOutWithin(QString const& html, double units)
{
    double limit = units * PerUnit + Allowance;
    double fastest = LayOut(html);
    if (fastest > limit) {
        limit = units * std::max(PerUnit, SecondsPerUnit()) + Allowance;
    }
    for (int i = 1; i < Timings && fastest > limit; ++i) {
        fastest = std::min(fastest, LayOut(html));
    }
    return fastest <= limit;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);
    // So is every picture the documents may not load.
    ACE_LOG_MSG->priority_mask(0, ACE_Log_Msg::PROCESS);
    // The documents need an application for their fonts; it lives as long
    // as the process, which libFuzzer ends by exit().
    static int count = 1;
    static char name[] = "fuzz_layoutbudget";
    static char* arguments[] = {name, nullptr};
    static QGuiApplication* const application = new QGuiApplication(count, arguments);
    Q_UNUSED(application)
    PerUnit = SecondsPerUnit();
    CheapCeiling =
        Margin * bodygate::LayoutCostOf(Paragraph.repeated(bodygate::MaximumCheapCharacters / Paragraph.size()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    QString const html = QString::fromUtf8(reinterpret_cast<char const*>(data), static_cast<int>(size));
    bodygate::BoundedBody const bounded = bodygate::Bounded(html, bodygate::Layout::Measured);
    // Nothing of the markup is left in the text but paragraphs.
    Require(QString(bounded.text).remove(QStringLiteral("<p>")).indexOf(QLatin1Char('<')) < 0);
    double const textEstimate = bodygate::LayoutCostOf(bounded.text);
    if (textEstimate <= LargestShare * bodygate::LayoutBudget) {
        Require(LaysOutWithin(bounded.text, Margin * textEstimate));
    }
    if (bodygate::IsTriviallyCheap(bounded)) {
        Require(LaysOutWithin(bounded.html, CheapCeiling));
        for (qreal const width : NarrowWidths) {
            Require(HeightAt(bounded.html, width) < MaximumCheapHeight);
        }
    }
    return 0;
}
