/*
 * Paints a small set of pictures in code and returns each as a QImage of the size asked for.
 * DrawArtwork looks the path up in a fixed table, prepares a square image, scales the painter so
 * that the canvas fills it, and runs the entry's function. Those functions are built up from shape
 * helpers in canvas units, and watermark() joins a subject to the wand. Later shapes cover earlier
 * ones, so the order of calls decides what lies in front.
 */
#include "resources/images/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace images {
namespace {
// Every drawing works on a 32 by 32 canvas, scaled to the image's size.
const qreal Canvas = 32.0;

const QColor Outline(40, 40, 48);
const QColor Paper(250, 250, 246);
const QColor FolderYellow(240, 196, 80);
const QColor Steel(120, 132, 150);
const QColor Gold(226, 178, 40);
const QColor Sky(70, 130, 200);
const QColor Leaf(70, 160, 70);

QPen outlinePen(qreal width = 1.0)
{
    return QPen(Outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The upper right corner is cut off by 30 per cent of the width, and two short lines draw the
// flap. Text lines start 2 units under the fold, 3 apart: a sheet 15 by 16 at y 15 has a fold of
// 4.5 and lines at 21.5, 24.5 and 27.5.
void drawDocument(QPainter& p, QRectF const& r)
{
    const qreal fold = r.width() * 0.3;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(Paper);
    p.drawPath(sheet);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    p.setPen(QPen(Steel, 1.0));
    for (qreal y = r.top() + fold + 2; y < r.bottom() - 1.5; y += 3) {
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void drawFolder(QPainter& p, QRectF const& r)
{
    QPainterPath back;
    back.moveTo(r.left(), r.top() + 3);
    back.lineTo(r.left() + r.width() * 0.35, r.top() + 3);
    back.lineTo(r.left() + r.width() * 0.45, r.top());
    back.lineTo(r.right(), r.top());
    back.lineTo(r.bottomRight());
    back.lineTo(r.bottomLeft());
    back.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(FolderYellow.darker(115));
    p.drawPath(back);
    p.setBrush(FolderYellow);
    p.drawRect(QRectF(r.left(), r.top() + 5, r.width(), r.height() - 5));
}

void drawKey(QPainter& p, QPointF const& bow, qreal length)
{
    p.setPen(outlinePen());
    p.setBrush(Gold);
    p.drawEllipse(bow, 3.5, 3.5);
    QPainterPath shaft;
    shaft.addRect(QRectF(bow.x() + 3, bow.y() - 1, length, 2));
    shaft.addRect(QRectF(bow.x() + length - 1, bow.y() + 1, 2, 3));
    shaft.addRect(QRectF(bow.x() + length - 5, bow.y() + 1, 2, 2));
    // Merges the shaft and its two teeth into one shape, so that the pen follows the outer edge
    // and draws no seams between them.
    p.drawPath(shaft.simplified());
    p.setBrush(Paper);
    p.drawEllipse(bow, 1.2, 1.2);
}

// The path is fixed to the whole canvas; a caller that wants a smaller shield scales the painter
// first.
void drawShield(QPainter& p)
{
    QPainterPath shield;
    shield.moveTo(16, 1.5);
    shield.cubicTo(21, 4, 25, 4.5, 28, 4.5);
    shield.cubicTo(28, 18, 24, 26, 16, 30.5);
    shield.cubicTo(8, 26, 4, 18, 4, 4.5);
    shield.cubicTo(7, 4.5, 11, 4, 16, 1.5);
    QLinearGradient fill(4, 2, 28, 30);
    fill.setColorAt(0, Sky.lighter(140));
    fill.setColorAt(1, Sky.darker(130));
    p.setPen(outlinePen(1.2));
    p.setBrush(fill);
    p.drawPath(shield);
}

void drawPasswordField(QPainter& p, QRectF const& r)
{
    p.setPen(outlinePen());
    p.setBrush(Paper);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Outline);
    int const dots = 4;
    // Half a step before the first dot and after the last keeps the row centred: a field 28 wide
    // from x 2 has a step of 6 and dots at 7, 13, 19 and 25.
    const qreal step = (r.width() - 4) / dots;
    for (int i = 0; i < dots; ++i) {
        p.drawEllipse(QPointF(r.left() + 2 + step * (i + 0.5), r.center().y()), r.height() * 0.16, r.height() * 0.16);
    }
}

// The lid and handle can rise above the rectangle, so the caller leaves room there: with a height
// of 15 at y 16 the lid offset is 1.8 and the handle starts at 12.3.
void drawRecycleBin(QPainter& p, QRectF const& r)
{
    const qreal lid = r.height() * 0.12;
    p.setPen(outlinePen());
    p.setBrush(Steel.lighter(150));
    QPolygonF bin;
    bin << QPointF(r.left() + 2, r.top() + lid) << QPointF(r.right() - 2, r.top() + lid)
        << QPointF(r.right() - 4, r.bottom()) << QPointF(r.left() + 4, r.bottom());
    p.drawPolygon(bin);
    p.drawRect(QRectF(r.left(), r.top() + lid - 3, r.width(), 3));
    p.drawRect(QRectF(r.center().x() - 3, r.top() + lid - 5.5, 6, 2.5));
    const qreal arrows = r.width() * 0.5;
    const QRectF circle(r.center().x() - arrows / 2, r.center().y() - arrows / 2 + lid / 2, arrows, arrows);
    p.setPen(QPen(Leaf, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Three arrows chasing each other round the bin.
    for (int const start : {30, 150, 270}) {
        // Qt counts arc angles in sixteenths of a degree; spans of 75 degrees from starts 120
        // apart leave gaps of 45.
        p.drawArc(circle, start * 16, 75 * 16);
    }
}

void drawStar(QPainter& p, QPointF const& centre, qreal radius)
{
    QPolygonF star;
    for (int i = 0; i < 8; ++i) {
        // Even corners lie at the full radius and odd ones at 0.4 of it, 45 degrees apart from
        // straight up, which gives four points.
        QLineF ray(centre, centre + QPointF(radius * (i % 2 ? 0.4 : 1.0), 0));
        ray.setAngle(90 + i * 45);
        star << ray.p2();
    }
    p.setPen(QPen(Gold.darker(130), 0.5));
    p.setBrush(Gold.lighter(120));
    p.drawPolygon(star);
}

// The magic wand of every wizard's watermark, across the top, leaving the
// lower two thirds to the wizard's subject.
void drawMagicWand(QPainter& p)
{
    p.setPen(QPen(Outline, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 14), QPointF(19, 5));
    p.setPen(QPen(Paper, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16.5, 6.8), QPointF(19, 5));
    drawStar(p, QPointF(21, 4), 3.5);
    drawStar(p, QPointF(26, 10), 2.2);
    drawStar(p, QPointF(13, 3), 1.8);
}

// The watermark of a wizard: its subject under the magic wand.
std::function<void(QPainter&)> watermark(void (*drawSubject)(QPainter&))
{
    // The subject's pointer is captured by value, so the stored function stays valid after this
    // call.
    return [drawSubject](QPainter& p) {
        drawSubject(p);
        drawMagicWand(p);
    };
}

void drawPasswordFieldSubject(QPainter& p)
{
    drawPasswordField(p, QRectF(2, 17, 28, 10));
}

void drawDocumentKeySubject(QPainter& p)
{
    drawDocument(p, QRectF(7, 15, 15, 16));
    drawKey(p, QPointF(16, 26), 12);
}

void drawFolderKeySubject(QPainter& p)
{
    drawFolder(p, QRectF(2, 15, 26, 15));
    drawKey(p, QPointF(16, 25), 12);
}

void drawRecycleSubject(QPainter& p)
{
    drawRecycleBin(p, QRectF(10, 16, 15, 15));
}

void drawLoginPicture(QPainter& p)
{
    QLinearGradient band(0, 0, Canvas, 0);
    band.setColorAt(0, Sky.darker(160));
    band.setColorAt(1, Sky.lighter(130));
    p.fillRect(QRectF(0, 0, Canvas, Canvas), band);
    // Moving before shrinking gives an even margin: 32 units at 0.75 are 24, from 4 to 28. The
    // painter is not set back, as DrawArtwork makes a new one for each picture.
    p.translate(4, 4);
    p.scale(0.75, 0.75);
    drawShield(p);
    drawKey(p, QPointF(10, 14), 13);
}

struct Drawing
{
    std::function<void(QPainter&)> draw;
    // An opaque picture is drawn on white, for formats without transparency.
    bool opaque;
};

std::map<QString, Drawing> const& drawings()
{
    static const std::map<QString, Drawing> table{
        {"icons/256x256/magic_wand_password_field.png", {watermark(drawPasswordFieldSubject), false}},
        {"icons/256x256/magic_wand_document_key.png", {watermark(drawDocumentKeySubject), false}},
        {"icons/256x256/magic_wand_folder_key.png", {watermark(drawFolderKeySubject), false}},
        {"icons/256x256/magic_wand_recycle.png", {watermark(drawRecycleSubject), false}},
        {"images/login.jpg", {drawLoginPicture, true}},
    };
    return table;
}
} // namespace

QImage DrawArtwork(QString const& path, int size)
{
    auto const drawing = drawings().find(path);
    if (drawing == drawings().end()) {
        return QImage();
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds arbitrary pixels, so the whole ground is filled before painting.
    image.fill(drawing->second.opaque ? Qt::white : Qt::transparent);
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / Canvas, size / Canvas);
        drawing->second.draw(painter);
    }
    return image;
}
} // namespace images
