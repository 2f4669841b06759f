/*
 * Edits a secret inside one reserved block and wipes whatever an edit leaves behind. Growth comes
 * before any change, so the edit itself works in place.
 */
#include "core/lib/secrettext.h"

#include "core/lib/secretwipe.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>

SecretText::SecretText(int reserved)
    : m_reserved(reserved)
{
    m_text.reserve(m_reserved);
}

SecretText::~SecretText()
{
    secret::Wipe(m_text);
}

QStringView SecretText::view() const
{
    return m_text;
}

int SecretText::size() const
{
    return m_text.size();
}

// The range must lie within the text; nothing checks it. Replacing two units at 1 of "abcd" with
// "x" moves 'd' from 3 to 2, writes 'x' at 1 and wipes unit 3, giving "axd".
void SecretText::replace(int position, int length, QStringView with)
{
    int const oldSize = m_text.size();
    int const added = static_cast<int>(with.size());
    int const newSize = oldSize - length + added;
    if (newSize > m_text.capacity()) {
        grow(newSize);
    }
    // Within the reserved block, which the text alone holds: neither resize
    // nor data() moves it.
    if (newSize > oldSize) {
        m_text.resize(newSize);
    }
    QChar* const units = m_text.data();
    std::memmove(units + position + added, units + position + length,
                 static_cast<std::size_t>(oldSize - position - length) * sizeof(QChar));
    std::copy(with.begin(), with.end(), units + position);
    if (newSize < oldSize) {
        OPENSSL_cleanse(units + newSize, static_cast<std::size_t>(oldSize - newSize) * sizeof(QChar));
        m_text.resize(newSize);
    }
}

QString SecretText::take()
{
    QString taken;
    // Swapping passes on the block itself, so no second copy arises.
    taken.swap(m_text);
    m_text.reserve(m_reserved);
    return taken;
}

void SecretText::wipe()
{
    secret::Wipe(m_text);
}

void SecretText::grow(int size)
{
    QString larger;
    // At least doubling the capacity keeps copies rare when typing goes on.
    larger.reserve(std::max(size, 2 * m_text.capacity()));
    larger.append(m_text);
    secret::Wipe(m_text);
    // The wiped block goes with `larger`.
    m_text.swap(larger);
}
