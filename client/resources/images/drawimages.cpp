// Draws the client's icons and pictures at build time, so that every image
// the program names is the project's own work and needs no outside artwork.
//
//   drawimages <output directory> <image path>...
//
// Each image path (such as "icons/32x32/log_in.png") is written below the
// output directory. An image path the tool cannot draw is an error, so a
// name added to the build without a drawing fails the build at once.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <functional>
#include <map>

namespace {

// Every drawing works on a 32 by 32 canvas; larger images are scaled.
const qreal Canvas = 32.0;

const QColor Outline(40, 40, 48);
const QColor Paper(250, 250, 246);
const QColor FolderYellow(240, 196, 80);
const QColor Steel(120, 132, 150);
const QColor Gold(226, 178, 40);
const QColor Sky(70, 130, 200);
const QColor Leaf(70, 160, 70);
const QColor Brick(200, 60, 50);

// Widths are in canvas units and grow with the painter's scale: the default of 1 is one pixel in a
// 32-pixel icon and 8 in a 256-pixel image.
QPen outlinePen(qreal width = 1.0)
{
    return QPen(Outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawDocument(QPainter& p, const QRectF& r)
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
    // Text lines begin below the fold and stop short of the bottom edge: a sheet 20 by 27 at y 1
    // has a fold of 6 and gets lines at 9, 12, 15, 18, 21 and 24, since 27 is past the limit of
    // 26.5.
    for (qreal y = r.top() + fold + 2; y < r.bottom() - 1.5; y += 3) {
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// Works in two layers: a darker back whose right part rises 3 units as the tab, then a front panel
// that starts 5 units down and hides the rest of the back.
void drawFolder(QPainter& p, const QRectF& r)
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

// The rectangle is the body alone, so the caller leaves room above it for the shackle, the upper
// half of an ellipse 0.6 of the body's width. A body 12 wide gives a shackle 7.2 wide that rises
// 5.76 above the body and ends 0.72 over it, a gap that the square end of the 2-unit pen closes.
// The body comes second to cover what reaches into it.
void drawLock(QPainter& p, const QRectF& body)
{
    p.setPen(QPen(Outline, 2.0));
    p.setBrush(Qt::NoBrush);
    const qreal w = body.width() * 0.6;
    p.drawArc(QRectF(body.center().x() - w / 2, body.top() - w * 0.8, w, w * 1.4), 0, 180 * 16);
    p.setPen(outlinePen());
    p.setBrush(Gold);
    p.drawRoundedRect(body, 1.5, 1.5);
    p.setBrush(Outline);
    p.drawEllipse(QPointF(body.center().x(), body.center().y()), 1.2, 1.2);
}

// The shaft starts 3 units from the bow's centre, inside the bow's radius of 3.5, so that the two
// join. With the bow at x 10 and a length of 13 the shaft runs from 13 to 26, and the teeth hang
// at 18 to 20 and 22 to 24.
void drawKey(QPainter& p, const QPointF& bow, qreal length, const QColor& color)
{
    p.setPen(outlinePen());
    p.setBrush(color);
    p.drawEllipse(bow, 3.5, 3.5);
    QPainterPath shaft;
    shaft.addRect(QRectF(bow.x() + 3, bow.y() - 1, length, 2));
    shaft.addRect(QRectF(bow.x() + length - 1, bow.y() + 1, 2, 3));
    shaft.addRect(QRectF(bow.x() + length - 5, bow.y() + 1, 2, 2));
    p.drawPath(shaft.simplified());
    p.setBrush(Paper);
    p.drawEllipse(bow, 1.2, 1.2);
}

// The rectangle is the screen's frame alone: the stand reaches 4.5 units below it, and the caller
// leaves that much room.
void drawMonitor(QPainter& p, const QRectF& r)
{
    p.setPen(outlinePen());
    p.setBrush(Steel.lighter(130));
    p.drawRoundedRect(r, 1.5, 1.5);
    QLinearGradient glass(r.topLeft(), r.bottomRight());
    glass.setColorAt(0, Sky.lighter(150));
    glass.setColorAt(1, Sky);
    p.setBrush(glass);
    p.drawRect(r.adjusted(2, 2, -2, -2));
    p.setBrush(Steel);
    p.drawRect(QRectF(r.center().x() - 2, r.bottom(), 4, 3));
    p.drawRect(QRectF(r.center().x() - 5, r.bottom() + 3, 10, 1.5));
}

void drawServer(QPainter& p, const QRectF& r)
{
    p.setPen(outlinePen());
    p.setBrush(Steel.darker(110));
    p.drawRoundedRect(r, 1.5, 1.5);
    for (int i = 0; i < 3; ++i) {
        // The three bays share the height less 4: in a server 27 high at y 2 they start at about
        // 5, 12.67 and 20.33.
        const qreal y = r.top() + 3 + i * (r.height() - 4) / 3.0;
        p.setBrush(Steel.lighter(140));
        p.drawRect(QRectF(r.left() + 2, y, r.width() - 4, 2.5));
        p.setBrush(Leaf.lighter(130));
        p.drawEllipse(QPointF(r.right() - 3.5, y + 1.25), 0.8, 0.8);
    }
}

// The figure is measured from the head's centre: at scale 1.1 with the head at (12, 13) the body
// ends at y 27.3 and spans x 4.3 to 19.7.
void drawPerson(QPainter& p, const QPointF& head, qreal scale, const QColor& shirt)
{
    p.setPen(outlinePen());
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(head, 4 * scale, 4 * scale);
    QPainterPath body;
    body.moveTo(head.x() - 7 * scale, head.y() + 13 * scale);
    body.quadTo(head.x() - 7 * scale, head.y() + 5 * scale, head.x(), head.y() + 5 * scale);
    body.quadTo(head.x() + 7 * scale, head.y() + 5 * scale, head.x() + 7 * scale, head.y() + 13 * scale);
    body.closeSubpath();
    p.setBrush(shirt);
    p.drawPath(body);
}

// The two points must lie more than 5 units apart: their line gives the direction, and the shaft
// is 5 shorter than that line. The shortest arrow here, in drawHistory, is 6 long and keeps a
// shaft of 1.
void drawArrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color)
{
    p.setPen(QPen(color.darker(130), 4.0, Qt::SolidLine, Qt::FlatCap));
    const QLineF line(from, to);
    QLineF shaft(line);
    // Ends the broad, flat shaft before the tip, where it would stick out beside the head. The
    // head reaches back 7 times cos 35, about 5.7, so it still covers the shaft's end.
    shaft.setLength(line.length() - 5);
    p.drawLine(shaft);
    // Runs backwards from the tip, so that wings turned 35 degrees to either side of it point
    // towards the tail.
    QLineF side(to, from);
    side.setLength(7);
    QPolygonF head;
    head << to;
    for (const qreal angle : {-35.0, 35.0}) {
        QLineF wing(side);
        wing.setAngle(side.angle() + angle);
        head << wing.p2();
    }
    p.setPen(outlinePen());
    p.setBrush(color);
    p.drawPolygon(head);
}

void drawDoor(QPainter& p)
{
    p.setPen(outlinePen());
    p.setBrush(QColor(150, 100, 60));
    p.drawRect(QRectF(17, 3, 12, 26));
    p.setBrush(Gold);
    p.drawEllipse(QPointF(19.5, 16), 1, 1);
}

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

// The lit lamp counts from the top: 0 is red, 1 yellow and 2 green; another value leaves all three
// dark.
void drawTrafficLight(QPainter& p, int lit)
{
    const QColor lamps[] = {QColor(230, 40, 30), QColor(250, 200, 20), QColor(40, 200, 60)};
    p.setPen(outlinePen());
    p.setBrush(QColor(60, 60, 64));
    p.drawRoundedRect(QRectF(10, 1, 12, 30), 3, 3);
    for (int i = 0; i < 3; ++i) {
        const QPointF centre(16, 6 + i * 10);
        if (i == lit) {
            // The focal point lies 1 unit up and left of the centre, which moves the bright spot
            // off the middle of the lamp.
            QRadialGradient glow(centre, 4.5, centre - QPointF(1, 1));
            glow.setColorAt(0, lamps[i].lighter(160));
            glow.setColorAt(1, lamps[i]);
            p.setBrush(glow);
        } else {
            p.setBrush(lamps[i].darker(350));
        }
        p.drawEllipse(centre, 3.8, 3.8);
    }
}

void drawPasswordField(QPainter& p, const QRectF& r)
{
    p.setPen(outlinePen());
    p.setBrush(Paper);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Outline);
    const int dots = 4;
    // The dots share the width left after a margin of 2 at each end: the icon's field, 29 wide
    // from x 1.5, has a step of 6.25 and dots at 6.625, 12.875, 19.125 and 25.375.
    const qreal step = (r.width() - 4) / dots;
    for (int i = 0; i < dots; ++i) {
        p.drawEllipse(QPointF(r.left() + 2 + step * (i + 0.5), r.center().y()), r.height() * 0.16, r.height() * 0.16);
    }
}

void drawStar(QPainter& p, const QPointF& centre, qreal radius)
{
    QPolygonF star;
    for (int i = 0; i < 8; ++i) {
        QLineF ray(centre, centre + QPointF(radius * (i % 2 ? 0.4 : 1.0), 0));
        // Angles count anticlockwise from the right, so 90 puts the first point at the top;
        // setAngle keeps the ray's length.
        ray.setAngle(90 + i * 45);
        star << ray.p2();
    }
    p.setPen(QPen(Gold.darker(130), 0.5));
    p.setBrush(Gold.lighter(120));
    p.drawPolygon(star);
}

void drawLogIn(QPainter& p)
{
    drawDoor(p);
    // The tip ends 1 unit past the door's left edge, so the arrow must be painted after the door
    // to show as entering.
    drawArrow(p, QPointF(2, 16), QPointF(18, 16), Leaf);
}

void drawLogOut(QPainter& p)
{
    drawDoor(p);
    drawArrow(p, QPointF(16, 16), QPointF(2, 16), Brick);
}

void drawShieldKey(QPainter& p)
{
    drawShield(p);
    drawKey(p, QPointF(10, 14), 13, Gold);
}

void drawUsers(QPainter& p)
{
    drawPerson(p, QPointF(21, 8), 1.0, Leaf);
    // The larger, lower figure comes second so that it overlaps the other and seems nearer.
    drawPerson(p, QPointF(12, 13), 1.1, Sky);
}

void drawFolderMail(QPainter& p)
{
    drawFolder(p, QRectF(1, 4, 30, 24));
    const QRectF envelope(8, 13, 18, 12);
    p.setPen(outlinePen());
    p.setBrush(Paper);
    p.drawRect(envelope);
    p.drawLine(envelope.topLeft(), QPointF(envelope.center().x(), envelope.center().y() + 1));
    p.drawLine(envelope.topRight(), QPointF(envelope.center().x(), envelope.center().y() + 1));
}

void drawFolderDocument(QPainter& p)
{
    drawFolder(p, QRectF(1, 6, 30, 24));
    drawDocument(p, QRectF(11, 2, 14, 18));
}

void drawCompass(QPainter& p)
{
    p.setPen(outlinePen(1.2));
    QRadialGradient face(QPointF(16, 16), 14);
    face.setColorAt(0, Paper);
    face.setColorAt(1, Sky.lighter(160));
    p.setBrush(face);
    p.drawEllipse(QPointF(16, 16), 14, 14);
    // Both halves of the needle share the base from (13, 16) to (19, 16), so they meet without a
    // gap.
    QPolygonF north, south;
    north << QPointF(16, 4) << QPointF(19, 16) << QPointF(13, 16);
    south << QPointF(16, 28) << QPointF(19, 16) << QPointF(13, 16);
    p.setPen(outlinePen(0.8));
    p.setBrush(Brick);
    p.drawPolygon(north);
    p.setBrush(Paper);
    p.drawPolygon(south);
}

void drawDocumentTextLock(QPainter& p)
{
    drawDocument(p, QRectF(4, 1, 20, 27));
    drawLock(p, QRectF(17, 20, 12, 10));
}

void drawFolderDocumentLock(QPainter& p)
{
    drawFolderDocument(p);
    // Painted last to lie over the folder's corner; its shackle reaches up to about y 14.2.
    drawLock(p, QRectF(18, 20, 12, 10));
}

void drawClientNetwork(QPainter& p)
{
    p.setPen(QPen(Outline, 1.5));
    // The cables come first, so that the monitor's foot and the three boxes cover their ends.
    p.drawLine(QPointF(8, 26), QPointF(24, 26));
    p.drawLine(QPointF(16, 20), QPointF(16, 26));
    drawMonitor(p, QRectF(5, 2, 22, 15));
    p.setPen(outlinePen());
    p.setBrush(Leaf);
    for (const qreal x : {6.0, 16.0, 26.0}) {
        p.drawRect(QRectF(x - 2.5, 25, 5, 5));
    }
}

void drawPhotoLandscape(QPainter& p)
{
    p.setPen(outlinePen());
    p.setBrush(Paper);
    // The half-unit position centres the 1-unit pen on whole pixels in a 32-pixel icon, which
    // keeps the frame sharp.
    p.drawRect(QRectF(1.5, 4.5, 29, 23));
    QLinearGradient sky(0, 6, 0, 26);
    sky.setColorAt(0, Sky.lighter(150));
    sky.setColorAt(1, Paper);
    p.setBrush(sky);
    p.drawRect(QRectF(3.5, 6.5, 25, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    p.drawEllipse(QPointF(22, 11), 2.5, 2.5);
    QPolygonF hills;
    hills << QPointF(3.5, 25.5) << QPointF(11, 13) << QPointF(16, 20) << QPointF(20, 16) << QPointF(28.5, 25.5);
    p.setBrush(Leaf);
    p.drawPolygon(hills);
}

void drawClockFace(QPainter& p, const QPointF& centre, qreal radius)
{
    p.setPen(outlinePen(1.2));
    p.setBrush(Paper);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(Outline, 1.5, Qt::SolidLine, Qt::RoundCap));
    // Screen y grows downwards, so the negative offset points the long hand up; the short one
    // points right, for three o'clock.
    p.drawLine(centre, centre + QPointF(0, -radius * 0.7));
    p.drawLine(centre, centre + QPointF(radius * 0.5, 0));
}

void drawHistory(QPainter& p)
{
    drawClockFace(p, QPointF(17, 17), 12);
    p.setPen(QPen(Sky.darker(120), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // In sixteenths of a degree, anticlockwise from the right: from 100 to 220 degrees the arc
    // bends round the left side. Its radius of 15 clears the clock face's 12.
    p.drawArc(QRectF(2, 2, 30, 30), 100 * 16, 120 * 16);
    drawArrow(p, QPointF(3, 10), QPointF(3, 4), Sky);
}

void drawRecycle(QPainter& p)
{
    p.setPen(outlinePen());
    p.setBrush(Steel.lighter(150));
    QPolygonF bin;
    bin << QPointF(7, 8) << QPointF(25, 8) << QPointF(23, 30) << QPointF(9, 30);
    p.drawPolygon(bin);
    p.drawRect(QRectF(5, 5, 22, 3));
    p.drawRect(QRectF(13, 2.5, 6, 2.5));
    p.setPen(QPen(Leaf, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(10, 12, 12, 12), 30 * 16, 120 * 16);
    p.drawArc(QRectF(10, 12, 12, 12), 150 * 16, 120 * 16);
    // Shorter than the other two: it ends at 370 degrees, the same as 10, and leaves a gap before
    // the first arc's start at 30.
    p.drawArc(QRectF(10, 12, 12, 12), 270 * 16, 100 * 16);
}

void drawPasswordFieldIcon(QPainter& p)
{
    drawPasswordField(p, QRectF(1.5, 9.5, 29, 13));
}

void drawServerClient(QPainter& p)
{
    drawServer(p, QRectF(2, 2, 12, 27));
    p.setPen(QPen(Outline, 1.2, Qt::DashLine));
    p.drawLine(QPointF(14, 16), QPointF(19, 16));
    // Painted after the cable, whose last 2 units it hides.
    drawMonitor(p, QRectF(17, 8, 14, 11));
}

void drawCheckeredFlag(QPainter& p)
{
    p.setPen(QPen(Outline, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 3), QPointF(5, 30));
    const int columns = 6;
    const int rows = 4;
    const qreal cell = 3.6;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Odd sums of row and column are dark, so cells that share an edge differ; the top
            // left cell is light.
            p.setBrush((row + column) % 2 ? Outline : Paper);
            p.drawRect(QRectF(6 + column * cell, 4 + row * cell, cell, cell));
        }
    }
    p.setPen(outlinePen(0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 4, columns * cell, rows * cell));
}

void drawEdit(QPainter& p)
{
    drawDocument(p, QRectF(3, 2, 20, 27));
    // The pencil is drawn upright at its own origin and turned 45 degrees clockwise, which brings
    // the tip from (0, 21) to about (9, 23) on the sheet. save() and restore() keep the turn from
    // whatever is painted next.
    p.save();
    p.translate(24, 8);
    p.rotate(45);
    p.setPen(outlinePen());
    p.setBrush(Gold);
    p.drawRect(QRectF(-2.5, 0, 5, 16));
    p.setBrush(Brick);
    p.drawRect(QRectF(-2.5, -3, 5, 3));
    QPolygonF tip;
    tip << QPointF(-2.5, 16) << QPointF(2.5, 16) << QPointF(0, 21);
    p.setBrush(Paper);
    p.drawPolygon(tip);
    p.restore();
}

void drawMagicWandPasswordField(QPainter& p)
{
    drawPasswordField(p, QRectF(2, 17, 28, 10));
    // The wand's lower end is at y 14, clear of the field's top at 17. The pale stretch must
    // follow the dark stick, and the stars come over both.
    p.setPen(QPen(Outline, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 14), QPointF(19, 5));
    p.setPen(QPen(Paper, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16.5, 6.8), QPointF(19, 5));
    drawStar(p, QPointF(21, 4), 3.5);
    drawStar(p, QPointF(26, 10), 2.2);
    drawStar(p, QPointF(13, 3), 1.8);
}

void drawLoginPicture(QPainter& p)
{
    QLinearGradient band(0, 0, Canvas, 0);
    band.setColorAt(0, Sky.darker(160));
    band.setColorAt(1, Sky.lighter(130));
    // Fills the canvas before the painter shrinks; afterwards the same rectangle would leave the
    // 4-unit margin white.
    p.fillRect(QRectF(0, 0, Canvas, Canvas), band);
    p.save();
    p.translate(4, 4);
    p.scale(0.75, 0.75);
    drawShieldKey(p);
    p.restore();
}

struct Drawing
{
    QSize size;
    std::function<void(QPainter&)> draw;
    // True for a format without transparency, such as JPEG: the ground is then white instead of
    // transparent.
    bool opaque;
};

// Each key is both the name expected on the command line and the file's path below the output
// directory, so the two must match letter for letter.
const std::map<QString, Drawing>& drawings()
{
    static const std::map<QString, Drawing> table{
        {"icons/32x32/shield_key.png", {{32, 32}, drawShieldKey, false}},
        {"icons/32x32/log_in.png", {{32, 32}, drawLogIn, false}},
        {"icons/32x32/log_out.png", {{32, 32}, drawLogOut, false}},
        {"icons/32x32/users.png", {{32, 32}, drawUsers, false}},
        {"icons/32x32/folder3_mail.png", {{32, 32}, drawFolderMail, false}},
        {"icons/32x32/folder_document.png", {{32, 32}, drawFolderDocument, false}},
        {"icons/32x32/compass.png", {{32, 32}, drawCompass, false}},
        {"icons/32x32/document_text_lock.png", {{32, 32}, drawDocumentTextLock, false}},
        {"icons/32x32/folder_document_lock.png", {{32, 32}, drawFolderDocumentLock, false}},
        {"icons/32x32/client_network.png", {{32, 32}, drawClientNetwork, false}},
        {"icons/32x32/photo_landscape.png", {{32, 32}, drawPhotoLandscape, false}},
        {"icons/32x32/history2.png", {{32, 32}, drawHistory, false}},
        {"icons/32x32/recycle.png", {{32, 32}, drawRecycle, false}},
        {"icons/32x32/password_field.png", {{32, 32}, drawPasswordFieldIcon, false}},
        {"icons/32x32/server_client.png", {{32, 32}, drawServerClient, false}},
        {"icons/32x32/trafficlight_red.png", {{32, 32}, [](QPainter& p) { drawTrafficLight(p, 0); }, false}},
        {"icons/32x32/trafficlight_yellow.png", {{32, 32}, [](QPainter& p) { drawTrafficLight(p, 1); }, false}},
        {"icons/32x32/trafficlight_green.png", {{32, 32}, [](QPainter& p) { drawTrafficLight(p, 2); }, false}},
        {"icons/32x32/signal_flag_checkered.png", {{32, 32}, drawCheckeredFlag, false}},
        {"icons/32x32/edit.png", {{32, 32}, drawEdit, false}},
        {"icons/256x256/magic_wand_password_field.png", {{256, 256}, drawMagicWandPasswordField, false}},
        {"images/login.jpg", {{128, 128}, drawLoginPicture, true}},
    };
    return table;
}

// Gives false when the directory cannot be made or the file cannot be written. QImage::save picks
// the format from the file name's extension.
bool writeImage(const QDir& outputDirectory, const QString& path, const Drawing& drawing)
{
    QImage image(drawing.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(drawing.opaque ? Qt::white : Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The axes scale separately: 256 pixels give a factor of 8 and 128 give 4, while a size
        // that is not square would stretch the drawing.
        painter.scale(drawing.size.width() / Canvas, drawing.size.height() / Canvas);
        drawing.draw(painter);
    }
    const QString fileName = outputDirectory.filePath(path);
    // mkpath also succeeds when the directory is already there, so images can share one.
    return QDir().mkpath(QFileInfo(fileName).path()) && image.save(fileName);
}

} // namespace

// Exit status 2 means too few arguments, 1 an image that has no drawing or could not be written,
// and 0 that all were written. The first failure stops the run and leaves the earlier images on
// disk.
int main(int argc, char* argv[])
{
    // Only raster painting is needed; no display is ever opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin in this constructor, so the variable must be set before it.
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments();
    // The program's own name counts as the first argument, so the least is three: name, directory
    // and one image.
    if (arguments.size() < 3) {
        err << "usage: drawimages <output directory> <image path>...\n";
        return 2;
    }
    const QDir outputDirectory(arguments.at(1));
    for (const QString& path : arguments.mid(2)) {
        const auto drawing = drawings().find(path);
        if (drawing == drawings().end()) {
            err << "no drawing for " << path << "\n";
            return 1;
        }
        if (!writeImage(outputDirectory, path, drawing->second)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
