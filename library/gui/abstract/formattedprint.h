#ifndef QUORVANE_GUI_ABSTRACT_FORMATTEDPRINT_H
#define QUORVANE_GUI_ABSTRACT_FORMATTEDPRINT_H

#include "gui/abstract/pagepainter.h"
#include "gui/abstract/printdocument.h"

#include <QString>
#include <QStringList>
#include <QTextOption>

#include <optional>

class PrintProgress;
class QPagedPaintDevice;

namespace printing {

// A body printed formatted: its markup, as the window's document holds it
// (QTextDocument::toHtml, of the selection where only that is printed), or,
// for a body the window shows as its text alone, as the window was given it
// (its BoundedBody::html); the options of its text, and its pictures
// (PrintDocument::PicturesOf), or, where the window holds none of them, the
// directories its pictures are loaded from for the print
// (PrintDocument::PicturesNamedIn); and the same text alone (its
// BoundedBody::text), printed where the formatting cannot be.
struct FormattedBody
{
    QString html;
    QTextOption textOption;
    PrintDocument::Pictures pictures;
    std::optional<QStringList> pictureDirectories;
    QString text;
};

// Prints a body formatted on a device's pages as QTextDocument::print
// prints a document (see PagePainter), in a PrintDocument of its own: the
// body is laid out on the pages in one step, which nothing stops, and its
// pages are painted. What was laid out is checked first, whatever measured
// it before (the layout probe, the cheap rule): a layout taller than a body
// may be printed formatted at (bodygate::BodyGate::MaximumPrintHeight), or
// whose height or page count Qt could not hold (its pages and text would
// be lost, the print blank), is printed in parts within that height, split
// at its paragraphs and tables (layoutprobe::PartitionForPrint), each part
// from a page of its own, the pages numbered on. Only where an item of it
// is past the height on its own, or Qt could not hold it, is the text alone
// printed instead, whole (textform::Print), and the print says so
// (PrintedAsText). Runs in the thread that prints, and stops between two
// parts or two pages once the user cancelled.
Outcome PrintFormatted(FormattedBody const& body,
                       QPagedPaintDevice& device,
                       PrintSetup const& setup,
                       PrintProgress& progress);

} // namespace printing

#endif
