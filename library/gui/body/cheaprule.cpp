#include "gui/body/cheaprule.h"

#include "gui/body/markupreader.h"
#include "gui/body/resourcelessdocument.h"
#include "gui/body/tag.h"

#include <QLatin1String>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>
#include <QStringRef>
#include <QTextBlock>

#include <algorithm>

namespace bodygate {

namespace {

// What a cheap body may ask of the heights of its lines and blocks. A window
// lays a cheap body out at whatever width it has, down to a character a
// line, and the text layout may never finish a document that grows past
// about 8.4 million pixels. MaximumCheapCharacters lines no taller than a
// line of these fonts, in blocks with margins no larger than these, come
// to about half a million pixels in the usual fonts.
//
// The largest font the editor offers, in points, and the same in pixels.
double const MaximumFontPoints = 72;
double const MaximumFontPixels = 96;
// The largest margin or first-line indent of a block, in pixels: the
// layout's own are 40 at most (the sides of a quotation).
double const MaximumMargin = 64;
// The most steps of indent of a block or a list.
int const MaximumIndent = 16;
// The widest rule, as a share of the width or in pixels.
double const MaximumRulePercent = 100;
double const MaximumRulePixels = 4096;

// The elements whose own heights the layout bounds: its margins and font
// sizes, which do not add up through nesting (a heading in a heading, or
// <big> in <big>, is no larger than one). Pictures, tables, links to
// style sheets, scripts and the elements the bound leaves out are not
// among them.
bool IsCheapElement(QString const& name)
{
    static QStringList const elements{
        QStringLiteral("a"),          QStringLiteral("address"), QStringLiteral("b"),      QStringLiteral("big"),
        QStringLiteral("blockquote"), QStringLiteral("body"),    QStringLiteral("br"),     QStringLiteral("center"),
        QStringLiteral("cite"),       QStringLiteral("code"),    QStringLiteral("dd"),     QStringLiteral("dfn"),
        QStringLiteral("div"),        QStringLiteral("dl"),      QStringLiteral("dt"),     QStringLiteral("em"),
        QStringLiteral("font"),       QStringLiteral("h1"),      QStringLiteral("h2"),     QStringLiteral("h3"),
        QStringLiteral("h4"),         QStringLiteral("h5"),      QStringLiteral("h6"),     QStringLiteral("head"),
        QStringLiteral("hr"),         QStringLiteral("html"),    QStringLiteral("i"),      QStringLiteral("kbd"),
        QStringLiteral("li"),         QStringLiteral("meta"),    QStringLiteral("nobr"),   QStringLiteral("ol"),
        QStringLiteral("p"),          QStringLiteral("pre"),     QStringLiteral("s"),      QStringLiteral("samp"),
        QStringLiteral("small"),      QStringLiteral("span"),    QStringLiteral("strong"), QStringLiteral("style"),
        QStringLiteral("sub"),        QStringLiteral("sup"),     QStringLiteral("title"),  QStringLiteral("tt"),
        QStringLiteral("u"),          QStringLiteral("ul"),      QStringLiteral("var"),
    };
    return elements.contains(name);
}

bool Matches(QString const& value, QRegularExpression const& pattern)
{
    return pattern.match(value).hasMatch();
}

// A length of no unit or of pixels, at most `most` pixels.
bool IsBoundedLength(QString const& value, double most)
{
    static QRegularExpression const length(QStringLiteral("^(\\d{1,6}(?:\\.\\d{1,6})?)(?:px)?\\z"));
    QRegularExpressionMatch const match = length.match(value);
    return match.hasMatch() && match.captured(1).toDouble() <= most;
}

bool IsBoundedFontSize(QString const& value)
{
    static QRegularExpression const size(QStringLiteral("^(\\d{1,6}(?:\\.\\d{1,6})?)(pt|px)\\z"));
    static QRegularExpression const named(QStringLiteral("^(xx-small|x-small|small|medium|large|x-large|xx-large)\\z"));
    QRegularExpressionMatch const match = size.match(value);
    if (!match.hasMatch()) {
        return Matches(value, named);
    }
    double const most = match.captured(2) == QLatin1String("pt") ? MaximumFontPoints : MaximumFontPixels;
    return match.captured(1).toDouble() <= most;
}

bool IsBoundedIndent(QString const& value)
{
    static QRegularExpression const steps(QStringLiteral("^\\d{1,3}\\z"));
    return Matches(value, steps) && value.toInt() <= MaximumIndent;
}

// A declaration of a style (its property and value in lower case) that
// asks for no height beyond the bounds: what the editor writes, with
// values within them. Anything else, a line height, a padding, a border,
// the shorthand of a font, a value in a unit the bounds do not name, is
// taken to ask for more.
bool IsBoundedDeclaration(QString const& property, QString const& value)
{
    static QRegularExpression const family(QStringLiteral("^(?:'[^'\";]*'|\"[^'\";]*\"|[a-z0-9 _-]+)"
                                                          "(?:\\s*,\\s*(?:'[^'\";]*'|\"[^'\";]*\"|[a-z0-9 _-]+))*\\z"));
    static QRegularExpression const colour(
        QStringLiteral("^(?:#[0-9a-f]{3,8}|[a-z]+|rgba?\\(\\s*[0-9.%]+(?:\\s*,\\s*[0-9.%]+){2,3}\\s*\\))\\z"));
    static QRegularExpression const decoration(
        QStringLiteral("^(?:none|(?:underline|overline|line-through)(?:\\s+(?:underline|overline|line-through))*)\\z"));
    static QRegularExpression const weight(QStringLiteral("^(?:\\d{1,4}|normal|bold|bolder|lighter)\\z"));
    static QRegularExpression const listStyle(
        QStringLiteral("^(?:none|disc|circle|square|decimal|lower-alpha|upper-alpha|lower-roman|upper-roman)\\z"));
    static QRegularExpression const userState(QStringLiteral("^-?\\d{1,10}\\z"));
    static QRegularExpression const margins(QStringLiteral("^\\S+(?:\\s+\\S+){0,3}\\z"));

    if (property == QLatin1String("font-size")) {
        return IsBoundedFontSize(value);
    }
    if (property == QLatin1String("margin-top") || property == QLatin1String("margin-bottom")
        || property == QLatin1String("margin-left") || property == QLatin1String("margin-right")
        || property == QLatin1String("text-indent")) {
        return IsBoundedLength(value, MaximumMargin);
    }
    if (property == QLatin1String("margin")) {
        QStringList const sides = value.split(QRegularExpression(QStringLiteral("\\s+")));
        return Matches(value, margins) && std::all_of(sides.cbegin(), sides.cend(), [](QString const& side) {
                   return IsBoundedLength(side, MaximumMargin);
               });
    }
    if (property == QLatin1String("-qt-block-indent") || property == QLatin1String("-qt-list-indent")) {
        return IsBoundedIndent(value);
    }
    if (property == QLatin1String("font-family")) {
        return Matches(value, family);
    }
    if (property == QLatin1String("color")) {
        return Matches(value, colour);
    }
    if (property == QLatin1String("font-weight")) {
        return Matches(value, weight);
    }
    if (property == QLatin1String("text-decoration")) {
        return Matches(value, decoration);
    }
    if (property == QLatin1String("list-style-type") || property == QLatin1String("list-style")) {
        return Matches(value, listStyle);
    }
    if (property == QLatin1String("-qt-user-state")) {
        return Matches(value, userState);
    }
    // Properties of a few words each, none of which changes a height beyond
    // the font's: the super- and subscripts of a font are no taller than it.
    static QList<QPair<QLatin1String, QStringList>> const words{
        {QLatin1String("font-style"), {"normal", "italic", "oblique"}},
        {QLatin1String("font-variant"), {"normal", "small-caps"}},
        {QLatin1String("text-transform"), {"none", "uppercase", "lowercase", "capitalize"}},
        {QLatin1String("vertical-align"), {"baseline", "sub", "super"}},
        {QLatin1String("text-align"), {"left", "right", "center", "justify"}},
        {QLatin1String("white-space"), {"normal", "pre", "nowrap", "pre-wrap", "pre-line"}},
        {QLatin1String("-qt-paragraph-type"), {"empty"}},
    };
    for (QPair<QLatin1String, QStringList> const& known : words) {
        if (property == known.first) {
            return known.second.contains(value);
        }
    }
    return false;
}

// A style attribute whose every declaration is bounded. The layout reads
// it as the declarations of a rule, which a brace would end; no bounded
// value holds one, nor a comment, nor a semicolon within quotes.
bool IsBoundedStyle(QString const& style)
{
    static QRegularExpression const declaration(QStringLiteral("^\\s*([-a-z]+)\\s*:\\s*(.*?)\\s*\\z"));
    static QRegularExpression const blank(QStringLiteral("^\\s*\\z"));
    for (QString const& part : style.toLower().split(QLatin1Char(';'))) {
        if (Matches(part, blank)) {
            continue;
        }
        QRegularExpressionMatch const match = declaration.match(part);
        if (!match.hasMatch() || !IsBoundedDeclaration(match.captured(1), match.captured(2))) {
            return false;
        }
    }
    return true;
}

// An attribute that asks for no height beyond the bounds: names, links,
// titles and colours ask for none, and the few the layout reads a size
// from must name a bounded one. A character entity in a value the layout
// reads a size or a style from could spell anything, so none may hold one.
bool IsBoundedAttribute(QString const& element, QString const& name, QString const& value)
{
    static QStringList const free{
        QStringLiteral("href"),  QStringLiteral("name"),       QStringLiteral("id"),      QStringLiteral("title"),
        QStringLiteral("class"), QStringLiteral("lang"),       QStringLiteral("type"),    QStringLiteral("color"),
        QStringLiteral("face"),  QStringLiteral("http-equiv"), QStringLiteral("content"), QStringLiteral("charset"),
    };
    static QRegularExpression const alignment(QStringLiteral("^(?:left|right|center|justify)\\z"),
                                              QRegularExpression::CaseInsensitiveOption);
    static QRegularExpression const direction(QStringLiteral("^(?:ltr|rtl)\\z"),
                                              QRegularExpression::CaseInsensitiveOption);
    static QRegularExpression const fontSize(QStringLiteral("^[+-]?\\d{1,2}\\z"));
    static QRegularExpression const ruleWidth(QStringLiteral("^(\\d{1,6})(%?)\\z"));

    if (free.contains(name)) {
        return true;
    }
    if (value.contains(QLatin1Char('&'))) {
        return false;
    }
    if (name == QLatin1String("style")) {
        return IsBoundedStyle(value);
    }
    if (name == QLatin1String("align")) {
        return Matches(value, alignment);
    }
    if (name == QLatin1String("dir")) {
        return Matches(value, direction);
    }
    if (name == QLatin1String("size") && element == QLatin1String("font")) {
        // A size of a font's tag scales the document's font by at most 2.4,
        // whatever the number.
        return Matches(value, fontSize);
    }
    if (name == QLatin1String("width") && element == QLatin1String("hr")) {
        QRegularExpressionMatch const match = ruleWidth.match(value);
        return match.hasMatch()
            && match.captured(1).toDouble() <= (match.captured(2).isEmpty() ? MaximumRulePixels : MaximumRulePercent);
    }
    return false;
}

// The text of one tag, read strictly: "<name>", "<name/>" or "<name" and
// attributes with a value each, in quotes or of a few plain characters,
// then ">" or "/>"; "</name>" for an end tag. Markup the layout's reader
// reads more loosely, with a name in quotes, an attribute without a
// value, a blank after the '<', is not read here, and a body that has it
// is not cheap.
class StrictTag
{
public:
    explicit StrictTag(QStringRef const& text)
        : m_text(text)
    {
    }

    // Whether the tag, read strictly, is the element the layout reads it
    // as (`read`), and both it and its attributes are bounded.
    bool isBounded(detail::Tag const& read)
    {
        if (read.type == detail::Tag::Declaration) {
            // A comment or a doctype: the layout shows and applies nothing
            // of it.
            return true;
        }
        if (!read.name.exact || !IsCheapElement(read.name.text) || !take(QLatin1Char('<'))) {
            return false;
        }
        bool const end = take(QLatin1Char('/'));
        if (word().toLower() != read.name.text) {
            return false;
        }
        if (end) {
            skipSpace();
            return take(QLatin1Char('>')) && atEnd();
        }
        while (!atEnd()) {
            bool const spaced = skipSpace();
            if (take(QLatin1Char('>')) || (take(QLatin1Char('/')) && take(QLatin1Char('>')))) {
                return atEnd();
            }
            if (!spaced || !isBoundedAttribute(read.name.text)) {
                return false;
            }
        }
        return false;
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }

    bool take(QChar c)
    {
        if (atEnd() || m_text.at(m_at) != c) {
            return false;
        }
        ++m_at;
        return true;
    }

    static bool IsSpace(QChar c)
    {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
            || c == QLatin1Char('\f');
    }

    bool skipSpace()
    {
        int const from = m_at;
        while (!atEnd() && IsSpace(m_text.at(m_at))) {
            ++m_at;
        }
        return m_at > from;
    }

    // ASCII letters and digits, and hyphens after the first.
    QString word()
    {
        int const from = m_at;
        while (!atEnd()) {
            ushort const c = m_text.at(m_at).unicode();
            bool const letterOrDigit = (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
            if (!letterOrDigit && !(c == '-' && m_at > from)) {
                break;
            }
            ++m_at;
        }
        return m_text.mid(from, m_at - from).toString();
    }

    // A value in double or single quotes, up to the next of the same, or
    // of letters, digits and a few signs that end no tag.
    bool value(QString& result)
    {
        for (QChar const quote : {QLatin1Char('"'), QLatin1Char('\'')}) {
            if (take(quote)) {
                int const end = m_text.indexOf(quote, m_at);
                if (end < 0) {
                    return false;
                }
                result = m_text.mid(m_at, end - m_at).toString();
                m_at = end + 1;
                return true;
            }
        }
        static QLatin1String const signs("#%+-.,:;_");
        int const from = m_at;
        while (!atEnd()) {
            QChar const c = m_text.at(m_at);
            if (c.unicode() > 0x7F || !(c.isLetterOrNumber() || signs.contains(c))) {
                break;
            }
            ++m_at;
        }
        result = m_text.mid(from, m_at - from).toString();
        return m_at > from;
    }

    bool isBoundedAttribute(QString const& element)
    {
        QString const name = word().toLower();
        skipSpace();
        if (name.isEmpty() || !take(QLatin1Char('='))) {
            return false;
        }
        skipSpace();
        QString attributeValue;
        return value(attributeValue) && IsBoundedAttribute(element, name, attributeValue);
    }

    QStringRef const m_text;
    int m_at = 0;
};

// Whether every tag of the markup asks for no height beyond the bounds.
bool HasBoundedHeights(QString const& html)
{
    detail::MarkupReader reader(html);
    detail::Tag tag;
    int from = 0;
    int start = 0;
    int end = 0;
    while (reader.next(from, tag, start, end)) {
        if (!StrictTag(html.midRef(start, end - start)).isBounded(tag)) {
            return false;
        }
        from = end;
    }
    return true;
}

} // namespace

bool HasCheapFormats(BoundedBody const& body)
{
    if (body.textOnly || body.hasTables) {
        return false;
    }
    // What loads a file or a picture, or takes an element out of the flow
    // of its text, in the markup or in a style: the text layout loads
    // <img src>, background="..." and url(...) and @import, <link href>,
    // and floats tables and pictures.
    static QLatin1String const costly[] = {
        QLatin1String("img"), QLatin1String("image"),  QLatin1String("background"), QLatin1String("url"),
        QLatin1String("src"), QLatin1String("import"), QLatin1String("link"),       QLatin1String("float"),
    };
    // Nor may the words be spelled otherwise: by a numeric character
    // reference, which the reader of the markup decodes in attributes and
    // styles, or by an escape of a style sheet.
    if (body.html.contains(QLatin1String("&#")) || body.html.contains(QLatin1Char('\\'))) {
        return false;
    }
    // A style sheet costs little read once, but the layout's reader reads
    // one again at every end tag that a stray tag leaves inside it: only
    // the sheet every body the editor writes holds, whole, is cheap.
    static QRegularExpression const styleTag(QStringLiteral("<\\s*style"), QRegularExpression::CaseInsensitiveOption);
    static QLatin1String const ownSheet("<style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style>");
    int sheets = 0;
    for (QRegularExpressionMatchIterator tags = styleTag.globalMatch(body.html); tags.hasNext(); tags.next()) {
        ++sheets;
    }
    if (sheets > 1 || (sheets == 1 && !body.html.contains(ownSheet))) {
        return false;
    }
    for (QLatin1String const word : costly) {
        if (body.html.contains(word, Qt::CaseInsensitive)) {
            return false;
        }
    }
    return HasBoundedHeights(body.html);
}

bool IsTriviallyCheap(BoundedBody const& body)
{
    return body.html.size() <= MaximumCheapCharacters && body.cost <= LayoutBudget && HasCheapFormats(body);
}

bool IsTriviallyCheapToEdit(BoundedBody const& body)
{
    if (!IsTriviallyCheap(body)) {
        return false;
    }
    detail::ResourcelessDocument document;
    document.setHtml(body.html);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Without its end, which is laid out as nothing.
        if (block.length() - 1 > MaximumCheapParagraph) {
            return false;
        }
    }
    return true;
}

} // namespace bodygate
