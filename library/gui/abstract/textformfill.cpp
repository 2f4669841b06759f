#include "gui/abstract/textformfill.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace textform {

namespace {

// The gap after a paragraph, as the layout's reader gives a paragraph.
qreal const ParagraphGap = 12;

// The largest piece: a few milliseconds of layout.
int const MaximumPieceUnits = 8192;

// How many pieces of white space alone a fill puts in at once after the
// first, looking for text to show.
int const FirstPiecesOfSpace = 8;

// How long one turn of a fill goes on putting pieces in before it lets the
// event loop run.
qint64 const StepMilliseconds = 16;

// Keeps a document's undo history empty and its modified state as it was
// while a form goes in: no one edits a text-only form, and the program's own
// putting it in is no change of the user's.
class UnrecordedEdit
{
public:
    explicit UnrecordedEdit(QTextDocument& document)
        : m_document(document)
        , m_undoRedo(document.isUndoRedoEnabled())
        , m_modified(document.isModified())
    {
        document.setUndoRedoEnabled(false);
    }

    ~UnrecordedEdit()
    {
        m_document.setUndoRedoEnabled(m_undoRedo);
        m_document.setModified(m_modified);
    }

    UnrecordedEdit(UnrecordedEdit const&) = delete;
    UnrecordedEdit& operator=(UnrecordedEdit const&) = delete;

private:
    QTextDocument& m_document;
    bool const m_undoRedo;
    bool const m_modified;
};

} // namespace

QTextBlockFormat BlockFormat(QFont const& font)
{
    QTextBlockFormat format;
    format.setLineHeight(std::ceil(QFontMetricsF(font).lineSpacing()), QTextBlockFormat::FixedHeight);
    format.setBottomMargin(ParagraphGap);
    return format;
}

qreal HeightPerUnit(QTextBlockFormat const& format, qreal scale)
{
    return (2 * format.lineHeight() + format.bottomMargin()) * scale;
}

int PieceUnits(QTextBlockFormat const& format, qreal heightLimit, qreal scale)
{
    qreal const units = heightLimit / 8 / qMax(HeightPerUnit(format, scale), qreal(1));
    return int(qBound(qreal(16), units, qreal(MaximumPieceUnits)));
}

void Append(QTextDocument& document, QStringRef const& piece, QTextBlockFormat const& format)
{
    UnrecordedEdit const unrecorded(document);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (bodygate::TextFormPieces::StartsParagraph(piece) && !document.isEmpty()) {
        cursor.insertBlock(format, QTextCharFormat());
    }
    int const firstBlock = cursor.blockNumber();
    cursor.insertHtml(bodygate::TextFormPieces::WithoutParagraphTag(piece).toString());
    QTextCursor blocks(document.findBlockByNumber(firstBlock));
    blocks.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    blocks.setBlockFormat(format);
    cursor.endEditBlock();
}

Fill::Fill(QTextDocument& document, QString const& text, qreal heightLimit)
    : m_document(document)
    , m_pieces(text, PieceUnits(BlockFormat(document.defaultFont()), heightLimit))
    , m_format(BlockFormat(document.defaultFont()))
    , m_heightLimit(heightLimit)
    , m_pieceHeight(m_pieces.maximumUnits() * HeightPerUnit(m_format))
{
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &Fill::step);
}

void Fill::start()
{
    m_running = true;
    // Pieces of white space alone put nothing in: a few more go in now, so
    // that there is text to show, and a cursor at its start stays there.
    int piecesNow = 1 + FirstPiecesOfSpace;
    while (putNextPiece() && m_document.isEmpty() && --piecesNow > 0) {}
    if (m_running) {
        m_next.start();
    }
}

void Fill::stop()
{
    m_running = false;
    m_next.stop();
}

void Fill::step()
{
    QElapsedTimer clock;
    clock.start();
    while (putNextPiece() && clock.elapsed() < StepMilliseconds) {}
    if (m_running) {
        m_next.start();
    }
}

bool Fill::putNextPiece()
{
    if (!m_running) {
        return false;
    }
    if (m_pieces.atEnd()) {
        finish(false);
        return false;
    }
    // Without a width the document lays nothing out and its height says
    // nothing: no more goes in.
    if (m_document.pageSize().isNull()
        || m_document.documentLayout()->documentSize().height() + m_pieceHeight > m_heightLimit) {
        finish(true);
        return false;
    }
    Append(m_document, m_pieces.next(), m_format);
    return true;
}

void Fill::finish(bool cut)
{
    stop();
    m_whole = !cut;
    m_cut = cut;
    emit finished();
}

} // namespace textform
