#include "gui/abstract/textdocument.h"
#include "gui/body/boundedbody.h"
#include "support/nestedmarkup.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

// The bound on nesting that every body passes before it is laid out, on
// markup as another user may write it (the input, read as UTF-8). A body
// that comes back whole is bounded for good: bounding it again changes
// nothing, and the text layout's own reader finds its tables nested no
// deeper than the bound. Only tags and style rules are left out, and at
// most one empty comment added. A body that comes back as its text alone
// holds no markup but paragraphs.

namespace {

// The length of the comment that may close the bounded text.
int const AddedComment = 8;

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);
    // The documents need an application for their fonts; it lives as long
    // as the process, which libFuzzer ends by exit().
    static int count = 1;
    static char name[] = "fuzz_boundedbody";
    static char* arguments[] = {name, nullptr};
    static QGuiApplication* const application = new QGuiApplication(count, arguments);
    Q_UNUSED(application)
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    QString const html = QString::fromUtf8(reinterpret_cast<char const*>(data), static_cast<int>(size));
    bodygate::BoundedBody const body = bodygate::Bounded(html);
    QString const& bounded = body.html;
    if (body.textOnly) {
        // The text alone: nothing of the markup is left but paragraphs.
        Require(QString(bounded).remove(QStringLiteral("<p>")).indexOf(QLatin1Char('<')) < 0);
        return 0;
    }
    Require(bounded.size() <= html.size() + AddedComment);
    bodygate::BoundedBody const again = bodygate::Bounded(bounded);
    Require(!again.textOnly && again.html == bounded);

    // A text document loads no file the markup names.
    TextDocument document(nullptr);
    document.setHtml(bounded);
    Require(testsupport::TableDepth(document) <= bodygate::MaximumTableDepth);
    return 0;
}
