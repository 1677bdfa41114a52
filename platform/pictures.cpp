/*
 * Paints the program's pictures with QPainter calls. drawPicture makes a transparent image, scales
 * the painter so that drawings can use fixed grid coordinates, and hands it to the function for
 * the picture asked for; picture and pictureIcon turn such images into pixmaps. The painter keeps
 * the pen and brush of the last shape, so a shape that sets neither takes them over from the one
 * before. Later shapes cover earlier ones, which makes the order of the calls part of each
 * picture.
 */
#include "platform/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

// Each picture is drawn on a square design grid of 64 units (the printer picture on 100),
// scaled to the size asked for. No text is drawn, so no font and no GUI application are
// needed and the pictures look the same on every machine.
namespace {

constexpr qreal Grid = 64.0;

// Round caps reach half the pen's width past both ends of a line, so leave that much room when
// moving an end point.
QPen outline(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Top and bottom are painter coordinates, not fractions of the shape: pass the shape's own extent,
// as beyond it the end colours simply continue.
QLinearGradient vertical(qreal top, qreal bottom, const QColor& from, const QColor& to) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// A mobile phone standing in the given rectangle: dark body, blue screen, earpiece, button.
void drawPhone(QPainter& p, const QRectF& body) {
    // Every measure below is a fraction of the body, so one drawing serves the 31 x 57 phone of
    // the icon and the 8 x 14 one on the printed receipt.
    const qreal w = body.width();
    const qreal h = body.height();
    p.setPen(outline(QColor(0x11, 0x18, 0x1f), w * 0.05));
    p.setBrush(vertical(body.top(), body.bottom(), QColor(0x4a, 0x5b, 0x6e), QColor(0x1c, 0x25, 0x2e)));
    p.drawRoundedRect(body, w * 0.2, w * 0.2);

    // The screen covers 0.13 to 0.79 of the height, which leaves the strip above for the earpiece
    // at 0.065 and the one below for the button at 0.895.
    const QRectF screen(body.left() + w * 0.14, body.top() + h * 0.13, w * 0.72, h * 0.66);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0, QColor(0x8f, 0xd3, 0xff));
    glass.setColorAt(0.55, QColor(0x3a, 0x8e, 0xd8));
    glass.setColorAt(1, QColor(0x1d, 0x5a, 0x9e));
    // Without this the dark pen of the body would also frame the screen and the glint.
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawRoundedRect(screen, w * 0.06, w * 0.06);

    // A glint across the upper corner of the screen.
    QPainterPath glint;
    glint.moveTo(screen.topLeft());
    glint.lineTo(screen.left() + screen.width() * 0.62, screen.top());
    glint.lineTo(screen.left(), screen.top() + screen.height() * 0.42);
    glint.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawPath(glint);

    p.setPen(outline(QColor(0x0b, 0x10, 0x15), h * 0.025));
    const qreal earY = body.top() + h * 0.065;
    p.drawLine(QPointF(body.center().x() - w * 0.15, earY), QPointF(body.center().x() + w * 0.15, earY));
    p.setPen(outline(QColor(0x7d, 0x8a, 0x97), h * 0.015));
    p.setBrush(QColor(0x2a, 0x34, 0x3e));
    // Both radii come from the width, so the button stays a circle whatever the body's
    // proportions.
    p.drawEllipse(QPointF(body.center().x(), body.top() + h * 0.895), w * 0.09, w * 0.09);
}

// The spanner is built as one path by joining and cutting shapes, so that a single outline and
// gradient run around the whole tool with no seam between head and handle.
void drawAppIcon(QPainter& p) {
    drawPhone(p, QRectF(11, 3, 31, 57));

    // An open-end spanner across the phone's lower right: the shop repairs phones.
    QPainterPath spanner;
    spanner.addEllipse(QPointF(50, 28), 10, 10);
    QPainterPath handle;
    handle.moveTo(47, 31);
    handle.lineTo(53, 37);
    handle.lineTo(34, 58);
    handle.arcTo(QRectF(25, 51, 8.5, 8.5), -45, 180);
    handle.closeSubpath();
    spanner = spanner.united(handle);
    QPainterPath jaw;
    // The cut starts at y 14, above the head's top edge at 18, so the jaw is open; it ends at 26,
    // where it runs into the hole cut further down.
    jaw.addRect(QRectF(46.5, 14, 7, 12));
    QTransform turn;
    // The steps act on a point in reverse order: the head's centre goes to the origin, the turn is
    // made, and the centre goes back. The jaw thus turns about the head and opens to the upper
    // right, away from the handle.
    turn.translate(50, 28);
    turn.rotate(45);
    turn.translate(-50, -28);
    spanner = spanner.subtracted(turn.map(jaw));
    spanner = spanner.subtracted([] {
        QPainterPath hole;
        hole.addEllipse(QPointF(50, 28), 3.5, 3.5);
        return hole;
    }());

    QLinearGradient brass(QPointF(30, 56), QPointF(58, 20));
    brass.setColorAt(0, QColor(0xc9, 0x74, 0x0c));
    brass.setColorAt(0.5, QColor(0xf7, 0xb5, 0x3a));
    brass.setColorAt(1, QColor(0xff, 0xd8, 0x7a));
    p.setPen(outline(QColor(0x6e, 0x3f, 0x05), 1.8));
    p.setBrush(brass);
    p.drawPath(spanner);
}

void drawSearch(QPainter& p) {
    // Handle first, so the lens ring covers its end.
    p.setPen(outline(QColor(0x2e, 0x1a, 0x0b), 11));
    // This wide dark stroke stays visible as a rim of about 1.5 units on both sides of the 8-unit
    // wooden one.
    p.drawLine(QPointF(41, 41), QPointF(57, 57));
    // The gradient runs across the handle, not along it, so the light middle makes it look round.
    QLinearGradient wood(QPointF(44, 52), QPointF(52, 44));
    wood.setColorAt(0, QColor(0x5a, 0x32, 0x14));
    wood.setColorAt(0.5, QColor(0xa8, 0x64, 0x2c));
    wood.setColorAt(1, QColor(0x6b, 0x3b, 0x18));
    p.setPen(QPen(QBrush(wood), 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(42, 42), QPointF(56.5, 56.5));
    p.setPen(outline(QColor(0x50, 0x58, 0x60), 9));
    p.drawLine(QPointF(37, 37), QPointF(42, 42));

    const QPointF centre(26, 26);
    QRadialGradient glass(QPointF(21, 20), 20);
    glass.setColorAt(0, QColor(0xf2, 0xfb, 0xff, 235));
    glass.setColorAt(1, QColor(0xa6, 0xd8, 0xf2, 215));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(centre, 17, 17);

    // A phone seen through the glass, magnified.
    p.save();
    // The clip and the opacity must end with the restore below: the ring reaches out to radius 21
    // and would otherwise lose its outer part and turn faint.
    QPainterPath lens;
    lens.addEllipse(centre, 17, 17);
    p.setClipPath(lens);
    p.setOpacity(0.55);
    drawPhone(p, QRectF(17, 12, 18, 32));
    p.restore();

    // This holds for the ring too: with a brush set, its ellipses would be filled and hide the
    // phone in the lens.
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(QColor(255, 255, 255, 200), 2.4));
    // Angles are in sixteenths of a degree, counterclockwise from three o'clock, so the highlight
    // runs from 100 to 170 degrees, at the upper left.
    p.drawArc(QRectF(13, 13, 26, 26), 100 * 16, 70 * 16);

    QLinearGradient metal(QPointF(8, 8), QPointF(44, 44));
    metal.setColorAt(0, QColor(0xd6, 0xdc, 0xe2));
    metal.setColorAt(0.5, QColor(0x6f, 0x7b, 0x86));
    metal.setColorAt(1, QColor(0x3a, 0x43, 0x4c));
    p.setPen(QPen(QColor(0x22, 0x29, 0x30), 8));
    p.drawEllipse(centre, 17, 17);
    // The metal stroke is 2.5 units narrower than the dark one beneath, which leaves 1.25 units of
    // rim inside and outside.
    p.setPen(QPen(QBrush(metal), 5.5));
    p.drawEllipse(centre, 17, 17);
}

// A round badge with a white sign in it, in the lower right of the 64 grid.
void drawBadge(QPainter& p, const QPointF& centre, qreal radius, const QColor& light, const QColor& dark,
               const QColor& rim) {
    // The light spot sits up and to the left of the centre. The far edge lies about 1.53 radii
    // from it, beyond the gradient's 1.3, so the lower right is plain dark.
    QRadialGradient fill(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.3);
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setPen(outline(rim, radius * 0.13));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

// A receipt: a sheet with a folded corner and lines of writing.
void drawSheet(QPainter& p) {
    const QPolygonF sheet{QPointF(11, 5), QPointF(41, 5), QPointF(52, 16), QPointF(52, 59), QPointF(11, 59)};
    p.setPen(outline(QColor(0x5b, 0x67, 0x75), 1.8));
    p.setBrush(vertical(5, 59, QColor(0xff, 0xff, 0xff), QColor(0xdf, 0xe7, 0xef)));
    p.drawPolygon(sheet);
    p.setBrush(QColor(0xc3, 0xce, 0xda));
    // The sheet's outline cuts this corner off along a diagonal; the triangle lies on the inner
    // side of it and so reads as the folded flap.
    p.drawPolygon(QPolygonF{QPointF(41, 5), QPointF(41, 16), QPointF(52, 16)});
    p.setPen(outline(QColor(0x2f, 0x6f, 0xb5), 3));
    p.drawLine(QPointF(17, 14), QPointF(34, 14));
    p.setPen(outline(QColor(0x93, 0xa1, 0xb0), 2.2));
    // Only the line at 42.5 passes the test and stops at 30, clear of the badge that
    // drawNewReceipt puts there, whose circle begins at 33.5.
    for (qreal y : {23.0, 29.5, 36.0, 42.5})
        p.drawLine(QPointF(17, y), QPointF(y > 40 ? 30 : 46, y));
}

void drawNewReceipt(QPainter& p) {
    drawSheet(p);
    drawBadge(p, QPointF(47, 47), 13.5, QColor(0x8c, 0xe6, 0x7e), QColor(0x25, 0x8c, 0x2a), QColor(0x17, 0x5c, 0x1b));
    p.setPen(outline(Qt::white, 4.6));
    p.drawLine(QPointF(47, 39.5), QPointF(47, 54.5));
    p.drawLine(QPointF(39.5, 47), QPointF(54.5, 47));
}

void drawDelete(QPainter& p) {
    // A waste bin: lid with its grip, tapering body with ribs.
    const QColor rim(0x3c, 0x45, 0x4e);
    p.setPen(outline(rim, 1.8));
    p.setBrush(vertical(4, 11, QColor(0xc9, 0xd1, 0xd9), QColor(0x8a, 0x96, 0xa2)));
    // The grip comes before the lid, which covers its lowest unit, so the two look joined. Lid and
    // body keep the pen set here.
    p.drawRoundedRect(QRectF(25, 4, 14, 7), 2, 2);
    p.setBrush(vertical(10, 18, QColor(0xe4, 0xe9, 0xee), QColor(0x93, 0x9f, 0xab)));
    p.drawRoundedRect(QRectF(9, 10, 46, 8), 3, 3);

    const QPolygonF body{QPointF(13, 19), QPointF(51, 19), QPointF(47, 60), QPointF(17, 60)};
    QLinearGradient side(QPointF(13, 0), QPointF(51, 0));
    side.setColorAt(0, QColor(0x9a, 0xa6, 0xb2));
    side.setColorAt(0.35, QColor(0xf0, 0xf3, 0xf6));
    side.setColorAt(1, QColor(0x7b, 0x87, 0x93));
    p.setBrush(side);
    p.drawPolygon(body);
    p.setPen(outline(QColor(0x5c, 0x67, 0x72), 2.6));
    // The outer ribs lean inwards by 1.5 units to follow the taper of the body.
    p.drawLine(QPointF(23, 25), QPointF(24.5, 54));
    p.drawLine(QPointF(32, 25), QPointF(32, 54));
    p.drawLine(QPointF(41, 25), QPointF(39.5, 54));

    // The red cross says this one removes.
    p.setPen(outline(QColor(0x7a, 0x0e, 0x0a), 8));
    // Both dark strokes come before both red ones; drawn arm by arm, the second arm's rim would
    // cut across the first.
    p.drawLine(QPointF(38, 38), QPointF(56, 56));
    p.drawLine(QPointF(56, 38), QPointF(38, 56));
    p.setPen(outline(QColor(0xe8, 0x3b, 0x2c), 4.8));
    p.drawLine(QPointF(38, 38), QPointF(56, 56));
    p.drawLine(QPointF(56, 38), QPointF(38, 56));
}

void drawIssue(QPainter& p) {
    drawPhone(p, QRectF(6, 4, 28, 52));

    // A green arrow leaving the phone: the phone goes back to its owner.
    QPainterPath arrow;
    // The tail starts at x 22, inside the phone, which ends at 34, so the arrow seems to come out
    // of it.
    arrow.moveTo(22, 34);
    arrow.lineTo(41, 34);
    arrow.lineTo(41, 25);
    arrow.lineTo(60, 42);
    arrow.lineTo(41, 59);
    arrow.lineTo(41, 50);
    arrow.lineTo(22, 50);
    arrow.closeSubpath();
    QLinearGradient green(QPointF(0, 25), QPointF(0, 59));
    green.setColorAt(0, QColor(0x9b, 0xea, 0x7f));
    green.setColorAt(1, QColor(0x21, 0x86, 0x27));
    p.setPen(outline(QColor(0x14, 0x55, 0x18), 2));
    p.setBrush(green);
    p.drawPath(arrow);
}

// Outer and inner are pen widths in grid units for the same path, and half their difference is the
// visible rim: 14 and 9.5 give 2.25. The tick's ends lie 9 units from the sides of the grid, so an
// outer width above 18 would be clipped.
void drawCheck(QPainter& p, qreal outer, qreal inner) {
    QPainterPath tick;
    tick.moveTo(9, 34);
    tick.lineTo(25, 50);
    tick.lineTo(55, 15);
    // drawPath fills even an open path, so a brush left set would colour the inside of the tick's
    // angle.
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(QColor(0x14, 0x55, 0x18), outer));
    p.drawPath(tick);
    QLinearGradient green(QPointF(0, 15), QPointF(0, 52));
    green.setColorAt(0, QColor(0x8f, 0xe8, 0x74));
    green.setColorAt(1, QColor(0x1f, 0x8f, 0x26));
    p.setPen(QPen(QBrush(green), inner, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

void drawCross(QPainter& p, qreal outer, qreal inner) {
    const QLineF down(QPointF(13, 13), QPointF(51, 51));
    const QLineF up(QPointF(51, 13), QPointF(13, 51));
    p.setPen(outline(QColor(0x6e, 0x0b, 0x08), outer));
    p.drawLine(down);
    p.drawLine(up);
    // Both arms take their colour from the same vertical gradient, so they match where they cross.
    QLinearGradient red(QPointF(0, 13), QPointF(0, 51));
    red.setColorAt(0, QColor(0xff, 0x7a, 0x66));
    red.setColorAt(1, QColor(0xc0, 0x1d, 0x12));
    p.setPen(QPen(QBrush(red), inner, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(down);
    p.drawLine(up);
}

void drawOk(QPainter& p) {
    // With half of its rim the badge reaches about 30.9 units from the centre, just inside the
    // grid's 32.
    drawBadge(p, QPointF(32, 32), 29, QColor(0x9c, 0xec, 0x86), QColor(0x22, 0x8a, 0x28), QColor(0x15, 0x58, 0x19));
    QPainterPath tick;
    tick.moveTo(17, 33);
    tick.lineTo(28, 44);
    tick.lineTo(47, 21);
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(Qt::white, 8));
    p.drawPath(tick);
}

void drawCancel(QPainter& p) {
    drawBadge(p, QPointF(32, 32), 29, QColor(0xff, 0x94, 0x80), QColor(0xc2, 0x22, 0x16), QColor(0x72, 0x0e, 0x09));
    p.setPen(outline(Qt::white, 8));
    p.drawLine(QPointF(21, 21), QPointF(43, 43));
    p.drawLine(QPointF(43, 21), QPointF(21, 43));
}

// The print prompts' picture, on a grid of 100: a printer with a receipt coming out of it.
void drawPrintPrompt(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(0, 100, QColor(0xf7, 0xfa, 0xfd), QColor(0xd5, 0xe1, 0xee)));
    p.drawRoundedRect(QRectF(0, 0, 100, 100), 10, 10);

    p.setBrush(QColor(0, 0, 0, 45));
    // A faint shadow, drawn early so that the receipt hanging out of the printer covers part of
    // it.
    p.drawEllipse(QRectF(8, 86, 84, 10));

    // Blank paper waiting in the tray behind.
    p.setPen(outline(QColor(0x8d, 0x99, 0xa6), 1.2));
    p.setBrush(vertical(8, 38, Qt::white, QColor(0xe7, 0xec, 0xf1)));
    p.drawRect(QRectF(28, 8, 44, 32));

    // The printer: a lighter top, a darker front with the output slot.
    p.setPen(outline(QColor(0x23, 0x2a, 0x31), 1.6));
    p.setBrush(vertical(34, 48, QColor(0xc7, 0xd0, 0xd9), QColor(0x8e, 0x9a, 0xa6)));
    p.drawRoundedRect(QRectF(8, 34, 84, 16), 5, 5);
    p.setBrush(vertical(46, 76, QColor(0x6f, 0x7c, 0x89), QColor(0x37, 0x41, 0x4b)));
    // The front starts at 46 and is drawn after the top, which ends at 50, so it hides the top's
    // lower rounded corners.
    p.drawRoundedRect(QRectF(8, 46, 84, 30), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x15, 0x1a, 0x1f));
    p.drawRoundedRect(QRectF(20, 59, 60, 5), 2, 2);
    p.setBrush(QColor(0x5c, 0xe0, 0x5a));
    p.drawEllipse(QPointF(83, 41), 2.4, 2.4);
    p.setBrush(QColor(0xd8, 0xdf, 0xe6));
    p.drawRoundedRect(QRectF(70, 39, 7, 4), 1.5, 1.5);

    // The printed receipt, curling slightly as it comes out.
    QPainterPath receipt;
    receipt.moveTo(25, 62);
    receipt.lineTo(75, 62);
    receipt.lineTo(77, 91);
    // The two control points lie opposite each other about (50, 91), one 4 units below and one 4
    // above, so the curves meet there without a kink.
    receipt.quadTo(63, 95, 50, 91);
    receipt.quadTo(37, 87, 23, 91);
    receipt.closeSubpath();
    p.setPen(outline(QColor(0x7c, 0x88, 0x95), 1.2));
    p.setBrush(vertical(62, 92, Qt::white, QColor(0xee, 0xf2, 0xf6)));
    p.drawPath(receipt);
    drawPhone(p, QRectF(30, 66, 8, 14));
    p.setPen(outline(QColor(0x2f, 0x6f, 0xb5), 2.2));
    p.drawLine(QPointF(42, 69), QPointF(68, 69));
    p.setPen(outline(QColor(0x9a, 0xa7, 0xb4), 1.5));
    p.drawLine(QPointF(42, 75), QPointF(70, 75));
    p.drawLine(QPointF(30, 83), QPointF(70, 83));

    // The printer's top edge over the receipt, so it seems to come out of the slot.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x15, 0x1a, 0x1f));
    p.drawRect(QRectF(22, 59, 56, 3));
}

} // namespace

QSize pictureSize(Picture which) {
    switch (which) {
    case Picture::AppIcon: return {81, 81};
    case Picture::Search: return {73, 73};
    case Picture::NewReceipt:
    case Picture::Delete:
    case Picture::Issue: return {40, 40};
    case Picture::Ok:
    case Picture::Cancel: return {20, 20};
    case Picture::Yes:
    case Picture::No: return {32, 32};
    case Picture::PrintPrompt: return {113, 113};
    }
    // Reached only by a value outside the enum, since each named picture returns above.
    return {32, 32};
}

QImage drawPicture(Picture which, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted over
    // it.
    image.fill(Qt::transparent);
    // With a zero or negative side there is nothing to paint on, so the image goes back before a
    // painter is opened.
    if (size.isEmpty())
        return image;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal grid = which == Picture::PrintPrompt ? 100.0 : Grid;
    // Each axis has its own factor, so a size that is not square stretches the picture. Pens scale
    // as well: at 32 pixels the factor is 0.5 and a 14-unit stroke is 7 pixels wide.
    p.scale(size.width() / grid, size.height() / grid);
    switch (which) {
    case Picture::AppIcon: drawAppIcon(p); break;
    case Picture::Search: drawSearch(p); break;
    case Picture::NewReceipt: drawNewReceipt(p); break;
    case Picture::Delete: drawDelete(p); break;
    case Picture::Issue: drawIssue(p); break;
    case Picture::Ok: drawOk(p); break;
    case Picture::Cancel: drawCancel(p); break;
    // Small marks need relatively heavier strokes to read at 16 pixels.
    case Picture::Yes: drawCheck(p, size.width() < 24 ? 17 : 14, size.width() < 24 ? 11 : 9.5); break;
    // At 20 pixels the 17-unit stroke comes to about 5.3 pixels where 14 would give 4.4; from 24
    // pixels on the thinner pair is used.
    case Picture::No: drawCross(p, size.width() < 24 ? 17 : 14, size.width() < 24 ? 11 : 9.5); break;
    case Picture::PrintPrompt: drawPrintPrompt(p); break;
    }
    return image;
}

QPixmap picture(Picture which) { return QPixmap::fromImage(drawPicture(which, pictureSize(which))); }

QIcon pictureIcon(Picture which) {
    // Each size is drawn anew instead of scaled from one image, so the small Yes and No marks get
    // their heavier strokes. A call paints eleven images, so keep the icon if it is needed often.
    QIcon icon;
    for (int side : {16, 20, 22, 24, 32, 40, 48, 64, 96, 128, 256})
        icon.addPixmap(QPixmap::fromImage(drawPicture(which, QSize(side, side))));
    return icon;
}
