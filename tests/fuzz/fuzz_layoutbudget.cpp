#include "gui/abstract/textdocument.h"
#include "gui/body/boundedbody.h"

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

// The layout budget on markup as another user may write it (the input,
// read as UTF-8): a body given back whole costs no more than the budget by
// the estimate of what is given back, and laying out what is given back,
// the body whole or its text alone, takes no more than that estimate says,
// within a wide margin. The time
// is the processor time of this thread, against the time per unit of the
// estimate that a body of ordinary paragraphs takes in this same process,
// so that neither a slow machine, nor the sanitizers, nor neighbours that
// take the processor away make a sound result fail. A layout that takes too
// long is weighed against the paragraphs timed again, then and there (the
// machine may have slowed since: memory the kernel reclaims in this thread
// counts as its time), and timed again itself; the fastest time counts.
// Bodies whose estimate is past a small share of the budget are bounded but
// not laid out: under the sanitizers, three layouts of them at the limit
// could take longer than the fuzzer waits for an input.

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

// The processor time per unit of the estimate of ordinary paragraphs: the
// fastest of a few layouts.
double SecondsPerUnit()
{
    QString const body = QStringLiteral("<p>lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod "
                                        "tempor incididunt ut labore et dolore magna aliqua.</p>\n")
                             .repeated(1000);
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        times.push_back(LayOut(body));
    }
    return *std::min_element(times.begin(), times.end()) / bodygate::LayoutCostOf(body);
}

double PerUnit = 0;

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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    QString const html = QString::fromUtf8(reinterpret_cast<char const*>(data), static_cast<int>(size));
    bodygate::BoundedBody const bounded = bodygate::Bounded(html);
    double const estimate = bodygate::LayoutCostOf(bounded.html);
    Require(bounded.textOnly || estimate <= bodygate::LayoutBudget);
    if (bounded.textOnly) {
        // Nothing of the markup is left but paragraphs.
        Require(QString(bounded.html).remove(QStringLiteral("<p>")).indexOf(QLatin1Char('<')) < 0);
    }
    if (estimate > LargestShare * bodygate::LayoutBudget) {
        return 0;
    }
    double limit = Margin * estimate * PerUnit + Allowance;
    double fastest = LayOut(bounded.html);
    if (fastest > limit) {
        limit = Margin * estimate * std::max(PerUnit, SecondsPerUnit()) + Allowance;
    }
    for (int i = 1; i < Timings && fastest > limit; ++i) {
        fastest = std::min(fastest, LayOut(bounded.html));
    }
    Require(fastest <= limit);
    return 0;
}
