#include "gui/layoutprobe/documentcopy.h"

#include "gui/layoutprobe/linearlistdocument.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <private/qtextdocument_p.h>
#include <private/qtextformat_p.h>

#include <algorithm>

namespace {

using Resources = QMap<QUrl, QVariant>;
using ResourcesMember = Resources QTextDocumentPrivate::*;

// The resources a document was given (the pictures it loaded, kept), which
// clone() copies, are private to Qt's document and have no getter: the
// member is named where access is not checked, in an explicit
// instantiation.
ResourcesMember ResourcesOfADocument();

template <ResourcesMember Member>
struct ResourcesReach
{
    friend ResourcesMember ResourcesOfADocument() { return Member; }
};

template struct ResourcesReach<&QTextDocumentPrivate::resources>;

// What stands in for each character before a stretch copied.
QChar const Placeholder = QLatin1Char('x');

// Whether `character` ends a paragraph: a paragraph's end, or where a
// frame (a table, a cell) begins or ends.
bool EndsAParagraph(QChar character)
{
    return character == QChar::ParagraphSeparator || character == QTextBeginningOfFrame || character == QTextEndOfFrame;
}

// The format of `block`'s text where it holds none, without the frame a
// paragraph after a table names in it: the table is not copied with it.
QTextCharFormat OwnCharFormat(QTextBlock const& block)
{
    QTextCharFormat format = block.charFormat();
    format.clearProperty(QTextFormat::ObjectIndex);
    return format;
}

} // namespace

std::unique_ptr<QTextDocument> DocumentCopy::Whole(QTextDocument const& source)
{
    return Stretch(source, 0, source.characterCount() - 1);
}

std::unique_ptr<QTextDocument> DocumentCopy::Stretch(QTextDocument const& source, int start, int end)
{
    auto copy = std::make_unique<LinearListDocument>();
    StretchInto(source, start, end, *copy);
    return copy;
}

void DocumentCopy::StretchInto(QTextDocument const& source, int start, int end, QTextDocument& copy)
{
    copy.setUndoRedoEnabled(false);
    DocumentCopy made(source, copy);
    made.m_copy.beginEditBlock();
    int const plain = made.m_copy.formatCollection()->indexForFormat(QTextCharFormat());
    if (start == 0) {
        made.formatFirstParagraphAs(0);
    } else if (EndsAParagraph(source.characterAt(start - 1))) {
        // The paragraph at `start` begins where the one standing in for the
        // text before it ends, in its own formats: the end of a table
        // before it, which is not copied, as a paragraph's end.
        made.m_copy.insert(0, QString(start - 1, Placeholder), plain);
        QTextBlock const first = source.findBlock(start);
        made.m_copy.insertBlock(QChar::ParagraphSeparator, start - 1, made.formatIndex(first.blockFormat()),
                                made.formatIndex(OwnCharFormat(first)));
    } else {
        // A table at `start` ends the paragraph standing in for the text
        // before it, in the formats of the one it ends in the source.
        made.formatFirstParagraphAs(start);
        made.m_copy.insert(0, QString(start, Placeholder), plain);
    }
    made.copyText(start, end);
    made.copyDocumentProperties();
    made.m_copy.endEditBlock();
}

DocumentCopy::DocumentCopy(QTextDocument const& source, QTextDocument& copy)
    : m_sourceDocument(source)
    , m_copyDocument(copy)
    , m_source(*source.docHandle())
    , m_copy(*copy.docHandle())
    , m_text(m_source.buffer())
{
}

int DocumentCopy::formatIndex(QTextFormat const& format)
{
    QTextFormat copied = format;
    int const object = format.objectIndex();
    if (object != -1) {
        auto found = m_objects.constFind(object);
        if (found == m_objects.constEnd()) {
            // Made by the copy once it names it: a list is a LinearTextList.
            found = m_objects.insert(
                object,
                m_copy.formatCollection()->createObjectIndex(m_source.formatCollection()->objectFormat(object)));
        }
        copied.setObjectIndex(*found);
    }
    return m_copy.formatCollection()->indexForFormat(copied);
}

void DocumentCopy::formatFirstParagraphAs(int position)
{
    QTextBlock const source = m_source.blocksFind(position);
    QTextBlock const first = m_copy.blocksBegin();
    QTextFormatCollection& formats = *m_copy.formatCollection();
    m_copy.setBlockFormat(first, first, formats.blockFormat(formatIndex(source.blockFormat())));
    m_copy.setCharFormat(-1, 1, formats.charFormat(formatIndex(OwnCharFormat(source))));
}

void DocumentCopy::copyText(int from, int to)
{
    // Piece by piece, as Qt's copy goes: a paragraph's end, or a frame's
    // beginning or end, is a piece of its own, which begins the paragraph
    // after it in that paragraph's formats.
    for (int position = from; position < to;) {
        QTextDocumentPrivate::FragmentIterator const piece = m_source.find(position);
        int const offset = position - piece.position();
        int const length = std::min(int(piece.value()->size_array[0]) - offset, to - position);
        int const textAt = piece.value()->stringPosition + offset;
        int const format = formatIndex(m_source.formatCollection()->format(piece.value()->format));
        QTextBlock const after = m_source.blocksFind(position + 1);
        if (length == 1 && EndsAParagraph(m_text.at(textAt))) {
            m_copy.insertBlock(m_text.at(textAt), position, formatIndex(after.blockFormat()), format);
        } else {
            m_copy.insert(position, m_text.mid(textAt, length), format);
            if (after.userState() != -1) {
                m_copy.blocksFind(position).setUserState(after.userState());
            }
        }
        position += length;
    }
}

void DocumentCopy::copyDocumentProperties()
{
    // The document's margin is its root frame's, which the markup writes as
    // clone()'s does.
    m_copyDocument.rootFrame()->setFrameFormat(m_sourceDocument.rootFrame()->frameFormat());
    for (QTextDocument::MetaInformation const information :
         {QTextDocument::DocumentTitle, QTextDocument::DocumentUrl}) {
        m_copyDocument.setMetaInformation(information, m_sourceDocument.metaInformation(information));
    }
    m_copyDocument.setPageSize(m_sourceDocument.pageSize());
    m_copyDocument.setIndentWidth(m_sourceDocument.indentWidth());
    m_copyDocument.setDefaultTextOption(m_sourceDocument.defaultTextOption());
    m_copyDocument.setDefaultFont(m_sourceDocument.defaultFont());
    m_copyDocument.setDefaultStyleSheet(m_sourceDocument.defaultStyleSheet());
    m_copy.*ResourcesOfADocument() = m_source.*ResourcesOfADocument();
}
