// A stand-in for the layout probe program, for the tests of LayoutProbe, of
// the body gate and of the widgets that wait for it. It speaks the probe's
// protocol and answers each request as its body asks, so that a test
// decides every verdict itself, whatever the machine's speed.
//
// A body that is one of these words, exactly, or that holds it as a marker
// "probe:WORD" (ended by "-->", ";" or "<", as in "<!--probe:hang-->"),
// is answered so:
//   "crash"          aborts;
//   "signal N"       writes "scripted probe: signal N" to its standard
//                    error, then raises signal N;
//   "hang"           never answers, taking no processor time;
//   "spin"           never answers, taking all the processor time it gets;
//   "exit"           exits;
//   "garble"         writes what is not a frame;
//   "wrong id"       answers for another request (exact body only);
//   "out of memory"  reports running out of it;
//   "not laid out"   reports that it could not lay the body out;
//   "cpu N"          reports the body laid out in N ms of processor time;
//   "wait N"         sleeps N ms of wall-clock time, then goes on with the
//                    next marker (a probe that works a while, then fails);
//   "burn N"         takes N ms of its processor time, then goes on with
//                    the next marker.
// These say what the report holds, and go on with the next marker too:
//   "height N"       N pixels tall;
//   "pages N"        on N pages;
//   "lowest N"       its lowest line N pixels from the top;
//   "peak N"         N bytes the most the probe held;
//   "edit N"         an edit costing N ms of processor time where it costs
//                    most, for an editable request (none for another);
//   "paint N"        the paint of its costliest screen costing N ms of
//                    processor time, for a request to lay it out on a
//                    screen (none for a print);
//   "served"         as many pixels tall as the requests this process has
//                    answered, this one included (1 for a fresh probe);
//   "pid"            as many pixels tall as the process's id.
// A marker written "probe:print WORD" or "probe:screen WORD" applies only to
// requests of that mode; its text stays in a document the window prints,
// where a comment would not. One written "probe:narrower N WORD" applies
// only to a request to lay the body out narrower than N pixels. The first
// marker that decides, decides. Any other body is reported laid out at
// once, as many pixels tall as it has characters.
#include "gui/layoutprobe/framereader.h"
#include "gui/layoutprobe/layoutrequest.h"

#include <QStringList>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

void Write(QByteArray const& bytes)
{
    if (write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) != bytes.size()) {
        std::exit(1);
    }
}

void Sleep(int milliseconds)
{
    timespec rest{milliseconds / 1000, long(milliseconds % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0) {}
}

double ProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Works until this process has taken `milliseconds` more of processor time.
void Burn(double milliseconds)
{
    double const end = ProcessorMilliseconds() + milliseconds;
    while (ProcessorMilliseconds() < end) {}
}

// The markers of the body that apply to `request`, in order.
QStringList Markers(layoutprobe::LayoutRequest const& request)
{
    QString const& body = request.html;
    layoutprobe::LayoutMode const mode = request.mode;
    QString const prefix = QStringLiteral("probe:");
    QStringList markers;
    for (int at = body.indexOf(prefix); at >= 0; at = body.indexOf(prefix, at + 1)) {
        int end = body.size();
        for (QString const& ending : {QStringLiteral("-->"), QStringLiteral(";"), QStringLiteral("<")}) {
            int const found = body.indexOf(ending, at + prefix.size());
            if (found >= 0 && found < end) {
                end = found;
            }
        }
        QString marker = body.mid(at + prefix.size(), end - at - prefix.size()).trimmed();
        QString const printOnly = QStringLiteral("print ");
        QString const screenOnly = QStringLiteral("screen ");
        QString const narrowerOnly = QStringLiteral("narrower ");
        if (marker.startsWith(printOnly)) {
            if (mode != layoutprobe::LayoutMode::Print) {
                continue;
            }
            marker = marker.mid(printOnly.size());
        } else if (marker.startsWith(screenOnly)) {
            if (mode != layoutprobe::LayoutMode::Screen) {
                continue;
            }
            marker = marker.mid(screenOnly.size());
        } else if (marker.startsWith(narrowerOnly)) {
            QString const width = marker.mid(narrowerOnly.size()).section(QLatin1Char(' '), 0, 0);
            if (request.textWidth >= width.toInt()) {
                continue;
            }
            marker = marker.mid(narrowerOnly.size() + width.size() + 1);
        }
        markers << marker;
    }
    return markers;
}

} // namespace

int main()
{
    rlimit const noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    Write(layoutprobe::EncodeReady({true, true}));
    layoutprobe::FrameReader reader(layoutprobe::MaximumRequestPayloadBytes);
    int served = 0;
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
            ++served;
            QString const& body = frame->request.html;
            layoutprobe::ReportFrame answer{frame->id, {}};
            answer.report.laidOut = true;
            answer.report.height = body.size();
            if (body == QLatin1String("wrong id")) {
                answer.id = frame->id + 1;
            }
            QStringList const markers = Markers(frame->request);
            QStringList const asked = markers.isEmpty() ? QStringList{body} : markers;
            bool garbled = false;
            for (QString const& word : asked) {
                QString const wait = QStringLiteral("wait ");
                QString const burn = QStringLiteral("burn ");
                QString const cpu = QStringLiteral("cpu ");
                QString const height = QStringLiteral("height ");
                QString const pages = QStringLiteral("pages ");
                QString const lowest = QStringLiteral("lowest ");
                QString const peak = QStringLiteral("peak ");
                QString const edit = QStringLiteral("edit ");
                QString const paint = QStringLiteral("paint ");
                QString const signal = QStringLiteral("signal ");
                if (word.startsWith(wait)) {
                    Sleep(word.mid(wait.size()).toInt());
                    continue;
                }
                if (word.startsWith(burn)) {
                    Burn(word.mid(burn.size()).toDouble());
                    continue;
                }
                if (word.startsWith(height)) {
                    answer.report.height = word.mid(height.size()).toDouble();
                    continue;
                }
                if (word.startsWith(pages)) {
                    answer.report.pages = word.mid(pages.size()).toInt();
                    continue;
                }
                if (word.startsWith(lowest)) {
                    answer.report.lowestLineTop = word.mid(lowest.size()).toDouble();
                    continue;
                }
                if (word.startsWith(peak)) {
                    answer.report.peakBytes = word.mid(peak.size()).toLongLong();
                    continue;
                }
                if (word.startsWith(edit)) {
                    if (frame->request.editable) {
                        answer.report.editingMilliseconds = word.mid(edit.size()).toDouble();
                    }
                    continue;
                }
                if (word.startsWith(paint)) {
                    if (frame->request.mode == layoutprobe::LayoutMode::Screen) {
                        answer.report.screenPaintMilliseconds = word.mid(paint.size()).toDouble();
                    }
                    continue;
                }
                if (word == QLatin1String("served")) {
                    answer.report.height = served;
                    continue;
                }
                if (word == QLatin1String("pid")) {
                    answer.report.height = getpid();
                    continue;
                }
                if (word == QLatin1String("crash")) {
                    std::abort();
                } else if (word.startsWith(signal)) {
                    QByteArray const line = "scripted probe: " + word.toUtf8() + '\n';
                    if (write(STDERR_FILENO, line.constData(), size_t(line.size())) != line.size()) {
                        return 1;
                    }
                    // Its default action, as a probe's own fault has it: a
                    // sanitizer's handler would report the fault and exit.
                    int const number = word.mid(signal.size()).toInt();
                    std::signal(number, SIG_DFL);
                    raise(number);
                } else if (word == QLatin1String("hang")) {
                    for (;;) {
                        pause();
                    }
                } else if (word == QLatin1String("spin")) {
                    for (;;) {
                        Burn(1000);
                    }
                } else if (word == QLatin1String("exit")) {
                    return 0;
                } else if (word == QLatin1String("garble")) {
                    garbled = true;
                } else if (word == QLatin1String("out of memory")) {
                    answer.report.laidOut = false;
                    answer.report.outOfMemory = true;
                } else if (word == QLatin1String("not laid out")) {
                    answer.report.laidOut = false;
                } else if (word.startsWith(cpu)) {
                    answer.report.cpuMilliseconds = word.mid(cpu.size()).toDouble();
                } else {
                    continue;
                }
                break;
            }
            Write(garbled ? QByteArray("garble") : layoutprobe::EncodeReport(answer));
        }
        if (reader.failed()) {
            return 2;
        }
    }
}
