#include "gui/dialog/offeredtext.h"

#include "core/lib/secretwipe.h"

#include <QMimeData>

namespace {

// The platform's data for what another program offers.
bool IsReadFromElsewhere(QMimeData const& data)
{
    return data.inherits("QInternalMimeData");
}

} // namespace

OfferedText::OfferedText(QMimeData const& offered)
    : m_offered(offered)
    , m_text(offered.text())
{
}

OfferedText::~OfferedText()
{
    wipe();
}

QStringView OfferedText::text() const
{
    return m_text;
}

bool OfferedText::wipe()
{
    bool const taken = !m_text.isEmpty();
    bool overwritten = secret::WipeHandedOut(m_text);
    if (!taken || IsReadFromElsewhere(m_offered)) {
        return overwritten;
    }
    // The text may be in any of its formats too; the values of those kept
    // as text, rather than bytes, are reached only as text.
    QString html = m_offered.html();
    overwritten |= secret::WipeHandedOut(html);
    for (QString const& format : m_offered.formats()) {
        QByteArray bytes = m_offered.data(format);
        overwritten |= secret::WipeHandedOut(bytes);
    }
    return overwritten;
}
