/*
 * Passes bytes from standard input through a frame reader to the layout, one request at a time,
 * and writes each report whole before it takes the next frame, so reports leave in the order of
 * their requests.
 */
#include "layoutprobe/requestloop.h"

#include "gui/layoutprobe/framereader.h"
#include "gui/layoutprobe/layoutrequest.h"
#include "layoutprobe/bodylayout.h"

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace requestloop {

namespace {

int const ChunkBytes = 64 * 1024;
int const RefusedInput = 2;

// A pipe may take fewer bytes than offered: the rest is offered again from where the write
// stopped.
bool WriteAll(QByteArray const& bytes)
{
    char const* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        ssize_t const written = write(STDOUT_FILENO, at, size_t(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

int Serve()
{
    layoutprobe::FrameReader reader(layoutprobe::MaximumRequestPayloadBytes);
    std::vector<char> chunk(ChunkBytes);
    for (;;) {
        ssize_t const got = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return 1;
        }
        // An end in the middle of a frame counts as a normal end too.
        if (got == 0) {
            return 0;
        }
        reader.append(QByteArray(chunk.data(), int(got)));
        // One read may bring several frames or part of one: a frame of 150 KiB needs at least
        // three reads of 64 KiB.
        while (std::optional<QByteArray> payload = reader.next()) {
            std::optional<layoutprobe::RequestFrame> const frame = layoutprobe::DecodeRequest(*payload);
            payload.reset();
            if (!frame) {
                return RefusedInput;
            }
            layoutprobe::LayoutReport const report = bodylayout::LayOut(frame->request);
            if (!WriteAll(layoutprobe::EncodeReport({frame->id, report}))) {
                return 1;
            }
            // _exit runs no destructors or exit handlers, which could touch the heap.
            if (report.outOfMemory) {
                _exit(0);
            }
        }
        // Asked once the complete frames are used up, so requests ahead of a bad one are still
        // answered.
        if (reader.failed()) {
            return RefusedInput;
        }
    }
}

} // namespace requestloop
