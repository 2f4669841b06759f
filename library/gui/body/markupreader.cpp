#include "gui/body/markupreader.h"

namespace bodygate::detail {

namespace {

// Lengths from this many pixels on count as large: no body the program
// writes names one, but a picture may.
double const LargeLength = 200;
// A margin, padding or other length of the style from this many pixels on
// may leave the text next to no room on a line.
double const NarrowingLength = 1000;
// Spans past this are taken as this.
int const MaximumSpan = 1 << 24;

// The number a span attribute starts with, at least 1. The layout reads it
// as QString::toInt() does, after any white space and a plus sign.
int SpanOf(QString const& value)
{
    int i = 0;
    while (i < value.size() && value.at(i).isSpace()) {
        ++i;
    }
    if (i < value.size() && value.at(i) == QLatin1Char('+')) {
        ++i;
    }
    qint64 span = 0;
    for (; i < value.size(); ++i) {
        QChar const c = value.at(i);
        if (!c.isDigit() || c.unicode() > 0x7F) {
            break;
        }
        span = qMin<qint64>(span * 10 + c.digitValue(), MaximumSpan);
    }
    return qMax<int>(1, int(span));
}

// The large lengths a value names, in pixels: every number in it, in the
// unit that follows it (a percentage of a width of 800 pixels), summed where
// it reaches LargeLength; `largest` is the largest of them. A number without
// a unit counts in a size attribute, and in a style only from 1000 on (a
// font's weight is one); a colour (#800000) or a name with digits is none.
double LargeLengthsOf(QString const& value, bool style, double& largest)
{
    double sum = 0;
    int i = 0;
    int const size = value.size();
    auto const isAsciiDigit = [&value](int at) { return value.at(at).unicode() < 0x80 && value.at(at).isDigit(); };
    while (i < size) {
        QChar const c = value.at(i);
        if (c == QLatin1Char('#') || (c.isLetter() && c != QLatin1Char('.'))) {
            // A colour or a name: its letters and digits go with it.
            ++i;
            while (i < size && value.at(i).isLetterOrNumber()) {
                ++i;
            }
            continue;
        }
        if (!isAsciiDigit(i)) {
            ++i;
            continue;
        }
        double number = 0;
        while (i < size && isAsciiDigit(i)) {
            number = qMin(number * 10 + value.at(i).digitValue(), 1e12);
            ++i;
        }
        if (i < size && value.at(i) == QLatin1Char('.')) {
            ++i;
            while (i < size && isAsciiDigit(i)) {
                ++i;
            }
        }
        QStringRef const unit = value.midRef(i, 2);
        double factor = style && number < 1000 ? 0 : 1;
        if (unit.startsWith(QLatin1Char('%'))) {
            factor = 8;
        } else if (unit.compare(QLatin1String("px"), Qt::CaseInsensitive) == 0) {
            factor = 1;
        } else if (unit.compare(QLatin1String("pt"), Qt::CaseInsensitive) == 0) {
            factor = 1.4;
        } else if (unit.compare(QLatin1String("em"), Qt::CaseInsensitive) == 0
                   || unit.compare(QLatin1String("ex"), Qt::CaseInsensitive) == 0
                   || unit.compare(QLatin1String("pc"), Qt::CaseInsensitive) == 0) {
            factor = 16;
        } else if (unit.compare(QLatin1String("cm"), Qt::CaseInsensitive) == 0) {
            factor = 38;
        } else if (unit.compare(QLatin1String("mm"), Qt::CaseInsensitive) == 0) {
            factor = 4;
        } else if (unit.compare(QLatin1String("in"), Qt::CaseInsensitive) == 0) {
            factor = 96;
        }
        double const length = number * factor;
        if (length >= LargeLength) {
            sum += length;
            largest = qMax(largest, length);
        }
    }
    return sum;
}

// What an attribute asks of the layout.
void Measure(QString const& name, QString const& value, Tag& tag)
{
    QString const key = name.toLower();
    if (key == QLatin1String("nowrap")) {
        tag.wrap = Wrap::NoWrap;
        return;
    }
    if (key == QLatin1String("style") && tag.wrap != Wrap::NoWrap) {
        Wrap const wrap = WrapOf(value);
        tag.wrap = wrap == Wrap::Normal ? tag.wrap : wrap;
    }
    if (key == QLatin1String("colspan")) {
        tag.columnSpan = SpanOf(value);
        return;
    }
    if (key == QLatin1String("rowspan")) {
        tag.rowSpan = SpanOf(value);
        return;
    }
    bool const sized = key == QLatin1String("width") || key == QLatin1String("height");
    bool const spacing = key == QLatin1String("style") || key == QLatin1String("cellpadding")
        || key == QLatin1String("cellspacing") || key == QLatin1String("border");
    if (!sized && !spacing) {
        return;
    }
    double largest = 0;
    tag.largeLengths += LargeLengthsOf(value, key == QLatin1String("style"), largest);
    tag.narrows = tag.narrows || (spacing && largest >= NarrowingLength);
}

} // namespace

MarkupReader::MarkupReader(QString const& text)
    : m_text(text)
    , m_length(text.size())
{
}

bool MarkupReader::next(int from, Tag& tag, int& start, int& end)
{
    start = m_text.indexOf(QLatin1Char('<'), from);
    if (start < 0) {
        return false;
    }
    m_pos = start + 1;
    tag = readTag();
    end = qMin(m_pos, m_length);
    return true;
}

void MarkupReader::eatSpace()
{
    while (m_pos < m_length && m_text.at(m_pos).isSpace() && m_text.at(m_pos) != QChar::ParagraphSeparator) {
        ++m_pos;
    }
}

Tag MarkupReader::readTag()
{
    Tag tag;
    eatSpace();
    if (hasPrefix(QLatin1Char('!'))) {
        skipDeclaration();
        return tag;
    }
    if (hasPrefix(QLatin1Char('/'))) {
        ++m_pos;
        tag.type = Tag::End;
        tag.name = readWord();
        tag.name.text = tag.name.text.toLower().trimmed();
        while (m_pos < m_length) {
            if (m_text.at(m_pos++) == QLatin1Char('>')) {
                break;
            }
        }
        return tag;
    }
    tag.type = Tag::Start;
    tag.name = readWord();
    tag.name.text = tag.name.text.toLower();
    // Attributes only after a space that follows the name.
    if (m_pos < m_length && m_text.at(m_pos).isSpace()) {
        readAttributes(tag);
    }
    while (m_pos < m_length && m_text.at(m_pos) != QLatin1Char('>')) {
        if (m_text.at(m_pos) == QLatin1Char('/')) {
            tag.closed = true;
        }
        ++m_pos;
    }
    ++m_pos;
    return tag;
}

void MarkupReader::skipDeclaration()
{
    ++m_pos;
    if (hasPrefix(QLatin1Char('-'), 1) && hasPrefix(QLatin1Char('-'), 2)) {
        m_pos += 3;
        int const end = m_text.indexOf(QLatin1String("-->"), m_pos);
        m_pos = end >= 0 ? end + 3 : m_length;
        return;
    }
    while (m_pos < m_length) {
        if (m_text.at(m_pos++) == QLatin1Char('>')) {
            break;
        }
    }
}

void MarkupReader::readAttributes(Tag& tag)
{
    while (m_pos < m_length) {
        eatSpace();
        if (hasPrefix(QLatin1Char('>')) || hasPrefix(QLatin1Char('/'))) {
            break;
        }
        Name const name = readWord();
        if (name.text.isEmpty()) {
            break;
        }
        eatSpace();
        if (hasPrefix(QLatin1Char('='))) {
            ++m_pos;
            eatSpace();
            Measure(name.text, readWord().text, tag);
        } else {
            Measure(name.text, QString(), tag);
        }
    }
}

Name MarkupReader::readWord()
{
    Name word;
    if (hasPrefix(QLatin1Char('"'))) {
        ++m_pos;
        while (m_pos < m_length) {
            QChar const c = m_text.at(m_pos++);
            if (c == QLatin1Char('"')) {
                break;
            }
            appendCharacter(word, c);
        }
    } else if (hasPrefix(QLatin1Char('\''))) {
        ++m_pos;
        while (m_pos < m_length) {
            QChar const c = m_text.at(m_pos++);
            if (c == QLatin1Char('\'') && m_text.at(m_pos - 2) != QLatin1Char('\\')) {
                break;
            }
            word.text += c;
        }
    } else {
        while (m_pos < m_length) {
            QChar const c = m_text.at(m_pos++);
            if (c == QLatin1Char('>') || (c == QLatin1Char('/') && hasPrefix(QLatin1Char('>'), 1))
                || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace()) {
                --m_pos;
                break;
            }
            appendCharacter(word, c);
        }
    }
    return word;
}

void MarkupReader::appendCharacter(Name& word, QChar c)
{
    if (c == QLatin1Char('&')) {
        appendEntity(word);
    } else {
        word.text += c;
    }
}

void MarkupReader::appendEntity(Name& word)
{
    int const recover = m_pos;
    int length = 0;
    bool ended = false;
    while (m_pos < m_length) {
        QChar const c = m_text.at(m_pos++);
        if (c.isSpace() || m_pos - recover > 9) {
            ended = true;
            break;
        }
        if (c == QLatin1Char(';')) {
            break;
        }
        ++length;
    }
    if (!ended && length > 0) {
        QStringRef const entity = m_text.midRef(recover, length);
        if (entity.at(0) == QLatin1Char('#')) {
            if (appendNumericEntity(word, entity.mid(1))) {
                return;
            }
        } else if (MayBeNamedEntity(entity)) {
            // Read on from after it either way: its characters are all
            // letters and digits, which end no word.
            word.exact = false;
            word.text += QLatin1Char('&');
            return;
        }
    }
    m_pos = recover;
    word.text += QLatin1Char('&');
}

bool MarkupReader::appendNumericEntity(Name& word, QStringRef number)
{
    if (number.isEmpty()) {
        return false;
    }
    int base = 10;
    if (number.at(0).toLower() == QLatin1Char('x')) {
        number = number.mid(1);
        base = 16;
    }
    bool converted = false;
    uint const code = number.toUInt(&converted, base);
    if (!converted) {
        return false;
    }
    if (code >= 0x80 && code < 0xA0) {
        // Read as the Windows Latin-1 character of that code: never a
        // letter or digit of a name the rules know.
        word.exact = false;
        word.text += QChar(QChar::ReplacementCharacter);
    } else if (QChar::requiresSurrogates(code)) {
        word.text += QChar(QChar::highSurrogate(code));
        word.text += QChar(QChar::lowSurrogate(code));
    } else {
        word.text += QChar(code);
    }
    return true;
}

bool MarkupReader::MayBeNamedEntity(QStringRef const& entity)
{
    if (entity.size() > 8) {
        return false;
    }
    for (QChar const c : entity) {
        if (c.unicode() > 0x7F || !c.isLetterOrNumber()) {
            return false;
        }
    }
    return true;
}

} // namespace bodygate::detail
