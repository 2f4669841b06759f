#include "gui/abstract/textformprint.h"

#include "gui/abstract/printdocument.h"
#include "gui/abstract/printprogress.h"
#include "gui/abstract/textformfill.h"
#include "gui/body/bodygate.h"
#include "gui/body/textformpieces.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>

#include <memory>
#include <vector>

namespace textform {

printing::Outcome Print(QString const& text,
                        QPagedPaintDevice& device,
                        printing::PrintSetup const& setup,
                        PrintProgress& progress)
{
    printing::PagePainter pages(device, setup, progress);
    qreal const scale = device.logicalDpiY() / qreal(setup.screenDotsPerInch);
    QTextBlockFormat const format = BlockFormat(setup.font);
    bodygate::TextFormPieces pieces(text, PieceUnits(format, bodygate::BodyGate::MaximumPrintHeight, scale));
    qreal const pieceHeight = pieces.maximumUnits() * HeightPerUnit(format, scale);
    std::vector<std::unique_ptr<PrintDocument>> parts;
    int pagesBefore = 0;
    do {
        // A document that loads nothing: the text names nothing, but a
        // plain document would read a file a name gave it.
        parts.push_back(std::make_unique<PrintDocument>());
        PrintDocument& part = *parts.back();
        part.setDefaultFont(setup.font);
        pages.setUp(part);
        // Each part takes one piece at least, and more while one more could
        // not take it past the height it stops at; as many at a time as
        // could not take it past the most height a part reaches (each adds
        // at most so much height), laid out at once: a layout of a piece
        // at a time takes three times as long.
        qreal height = 0;
        do {
            if (progress.isCancelled()) {
                return printing::Outcome::Cancelled;
            }
            int const count = qMax(1, int((MostPartHeight - height) / pieceHeight));
            int const from = pieces.position();
            for (int taken = 0; taken < count && !pieces.atEnd(); ++taken) {
                pieces.next();
            }
            Append(part, text.midRef(from, pieces.position() - from), format);
            height = part.documentLayout()->documentSize().height();
            progress.layingOut(pieces.position(), text.size());
        } while (!pieces.atEnd() && height + pieceHeight <= bodygate::BodyGate::MaximumPrintHeight);
        pagesBefore += part.pageCount();
    } while (!pieces.atEnd() && pagesBefore < pages.range().to);
    std::vector<QTextDocument const*> documents;
    for (std::unique_ptr<PrintDocument> const& part : parts) {
        documents.push_back(part.get());
    }
    return pages.paint(documents);
}

} // namespace textform
