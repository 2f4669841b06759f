#include "gui/abstract/textformprint.h"

#include "gui/abstract/textformfill.h"
#include "gui/body/bodygate.h"
#include "gui/body/textformpieces.h"
#include "gui/layoutprobe/layoutprobe.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>

#include <climits>

namespace textform {

namespace {

// Where a printed document has its margins and its page numbers, as
// QTextDocument::print places them.
struct PageSetup
{
    QRectF body;
    QPointF pageNumber;
    int margin = 0; // 2 cm, in a screen's pixels, which the layout scales
};

PageSetup SetUpPages(QFont const& font, QPrinter& printer)
{
    qreal const sourceDotsPerInch = layoutprobe::LayoutProbe::DocumentDotsPerInch();
    qreal const scaleX = printer.logicalDpiX() / sourceDotsPerInch;
    qreal const scaleY = printer.logicalDpiY() / sourceDotsPerInch;
    PageSetup setup;
    setup.margin = int((2 / 2.54) * sourceDotsPerInch);
    setup.body = QRectF(0, 0, printer.width(), printer.height());
    setup.pageNumber = QPointF(setup.body.width() - setup.margin * scaleX,
                               setup.body.height() - setup.margin * scaleY + QFontMetrics(font, &printer).ascent()
                                   + 5 * printer.logicalDpiY() / 72.0);
    return setup;
}

// Page `page` of `part`, numbered `number`.
void PrintPage(QPainter& painter, QTextDocument const& part, PageSetup const& setup, int page, int number)
{
    painter.save();
    QRectF const view(0, (page - 1) * setup.body.height(), setup.body.width(), setup.body.height());
    painter.translate(setup.body.left(), setup.body.top() - view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    part.documentLayout()->draw(&painter, context);
    painter.setClipping(false);
    painter.setFont(part.defaultFont());
    QString const numberText = QString::number(number);
    painter.drawText(qRound(setup.pageNumber.x() - painter.fontMetrics().horizontalAdvance(numberText)),
                     qRound(setup.pageNumber.y() + view.top()), numberText);
    painter.restore();
}

} // namespace

bool Print(QString const& text, QFont const& font, QPrinter& printer)
{
    if (printer.pageLayout().margins(QPageLayout::Millimeter).isNull()) {
        printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    }
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return false;
    }
    PageSetup const setup = SetUpPages(font, printer);
    int const fromPage = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int const toPage = printer.toPage() > 0 ? printer.toPage() : INT_MAX;
    qreal const scale = printer.logicalDpiY() / qreal(layoutprobe::LayoutProbe::DocumentDotsPerInch());
    QTextBlockFormat const format = BlockFormat(font);
    bodygate::TextFormPieces pieces(text, PieceUnits(format, bodygate::BodyGate::MaximumPrintHeight, scale));
    qreal const pieceHeight = pieces.maximumUnits() * HeightPerUnit(format, scale);
    int pagesBefore = 0;
    bool firstPage = true;
    do {
        QTextDocument part;
        part.setDefaultFont(font);
        part.documentLayout()->setPaintDevice(&printer);
        QTextFrameFormat frame = part.rootFrame()->frameFormat();
        frame.setMargin(setup.margin);
        part.rootFrame()->setFrameFormat(frame);
        part.setPageSize(setup.body.size());
        // Each part takes one piece at least, and no more than keep it
        // within its height.
        do {
            Append(part, pieces.next(), format);
        } while (!pieces.atEnd()
                 && part.documentLayout()->documentSize().height() + pieceHeight
                     <= bodygate::BodyGate::MaximumPrintHeight);
        int const pages = part.pageCount();
        for (int page = 1; page <= pages; ++page) {
            int const number = pagesBefore + page;
            if (number < fromPage || number > toPage) {
                continue;
            }
            if (!firstPage && !printer.newPage()) {
                return false;
            }
            firstPage = false;
            PrintPage(painter, part, setup, page, number);
        }
        pagesBefore += pages;
    } while (!pieces.atEnd() && pagesBefore < toPage);
    return true;
}

} // namespace textform
