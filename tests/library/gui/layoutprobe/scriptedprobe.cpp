// A stand-in for the layout probe program in the tests of LayoutProbe. It
// speaks the probe's protocol and answers each request as its body asks:
// "crash" aborts, "hang" never answers, "exit" exits, "garble" writes what
// is not a frame, "wrong id" answers for another request, "out of memory"
// reports running out of it; any other body is reported laid out, as many
// pixels tall as it has characters.
#include "gui/layoutprobe/framereader.h"
#include "gui/layoutprobe/layoutrequest.h"

#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

namespace {

void Write(QByteArray const& bytes)
{
    if (write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) != bytes.size()) {
        std::exit(1);
    }
}

} // namespace

int main()
{
    rlimit const noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    Write(layoutprobe::EncodeReady({true, true}));
    layoutprobe::FrameReader reader(layoutprobe::MaximumRequestPayloadBytes);
    char chunk[64 * 1024];
    for (;;) {
        ssize_t const got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            return 0;
        }
        reader.append(QByteArray(chunk, int(got)));
        while (std::optional<QByteArray> const payload = reader.next()) {
            std::optional<layoutprobe::RequestFrame> const frame = layoutprobe::DecodeRequest(*payload);
            if (!frame) {
                return 2;
            }
            QString const& body = frame->request.html;
            layoutprobe::ReportFrame answer{frame->id, {}};
            answer.report.laidOut = true;
            answer.report.height = body.size();
            if (body == "crash") {
                std::abort();
            } else if (body == "hang") {
                for (;;) {
                    pause();
                }
            } else if (body == "exit") {
                return 0;
            } else if (body == "garble") {
                Write("garble");
                continue;
            } else if (body == "wrong id") {
                answer.id = frame->id + 1;
            } else if (body == "out of memory") {
                answer.report.laidOut = false;
                answer.report.outOfMemory = true;
            }
            Write(layoutprobe::EncodeReport(answer));
        }
        if (reader.failed()) {
            return 2;
        }
    }
}
