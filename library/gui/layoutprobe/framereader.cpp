/*
 * Collects a stream's bytes and cuts them into payloads, each preceded by its length. Call next()
 * until it gives nothing, since one append() may complete several frames.
 */
#include "gui/layoutprobe/framereader.h"

#include <QtEndian>

namespace layoutprobe {

namespace {

int const LengthBytes = int(sizeof(quint32));

} // namespace

FrameReader::FrameReader(int maximumPayloadBytes)
    : m_maximumPayloadBytes(maximumPayloadBytes)
{
}

void FrameReader::append(QByteArray const& bytes)
{
    if (!m_failed) {
        m_buffer.append(bytes);
    }
}

std::optional<QByteArray> FrameReader::next()
{
    if (m_failed || m_buffer.size() < LengthBytes) {
        return std::nullopt;
    }
    quint32 const length = qFromBigEndian<quint32>(m_buffer.constData());
    // Compared unsigned, so a length of 2^31 or more is refused here and int(length) below keeps
    // its value.
    if (length == 0 || length > quint32(m_maximumPayloadBytes)) {
        m_failed = true;
        m_buffer.clear();
        return std::nullopt;
    }
    // With a length of 5 and 7 bytes held, only 3 are payload, so the frame waits.
    if (quint32(m_buffer.size() - LengthBytes) < length) {
        return std::nullopt;
    }
    QByteArray payload = m_buffer.mid(LengthBytes, int(length));
    if (m_buffer.size() == LengthBytes + int(length)) {
        // Let go of a large request's bytes before it is laid out.
        m_buffer.clear();
    } else {
        m_buffer.remove(0, LengthBytes + int(length));
    }
    return payload;
}

bool FrameReader::failed() const
{
    return m_failed;
}

} // namespace layoutprobe
