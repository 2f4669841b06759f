#ifndef QUORVANE_GUI_LAYOUTPROBE_FRAMEREADER_H
#define QUORVANE_GUI_LAYOUTPROBE_FRAMEREADER_H

#include <QByteArray>

#include <optional>

namespace layoutprobe {

// Cuts the frames of one stream (see layoutrequest.h) out of the bytes read
// from it, as they come, in pieces of any size. A frame that announces a
// payload of no byte or of more than the stream's limit is refused before
// its payload is waited for: the stream cannot be trusted past it, so the
// reader gives no frame any more.
class FrameReader
{
public:
    explicit FrameReader(int maximumPayloadBytes);

    void append(QByteArray const& bytes);

    // The payload of the next whole frame, once all of it has come.
    std::optional<QByteArray> next();

    // True once a frame was refused.
    bool failed() const;

private:
    int const m_maximumPayloadBytes;
    QByteArray m_buffer;
    bool m_failed = false;
};

} // namespace layoutprobe

#endif
