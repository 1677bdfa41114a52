/*
 * Checks the drawn pictures by measuring their pixels, without comparing them to stored images.
 * visiblePixels tells whether enough was drawn and meanColour which colour dominates; the tests
 * apply them to drawPicture's images and to the pixmaps of pictureIcon. Shares of the area and
 * comparisons between channels leave room for a drawing to change in detail. Fixed sizes are
 * checked separately, through pictureSize and picture.
 */
#include "platform/pictures.h"

#include <QtTest>

// Lets Picture be a column type in the test tables, for addColumn and QFETCH.
Q_DECLARE_METATYPE(Picture)

namespace {
// Kept by hand: a new Picture value is tested for drawing and uniqueness only once it is added
// here.
const QList<Picture> allPictures = {Picture::AppIcon, Picture::Search, Picture::NewReceipt, Picture::Delete,
                                    Picture::Issue,   Picture::Ok,     Picture::Cancel,     Picture::Yes,
                                    Picture::No,      Picture::PrintPrompt};

int visiblePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// The mean colour of the visible pixels, to tell a green mark from a red one.
QColor meanColour(const QImage& image) {
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Faint edge pixels would blur the mean, so only those at least half opaque count.
            if (c.alpha() < 128)
                continue;
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    // With nothing counted the colour is invalid and its channels read 0, so the strict
    // comparisons in marksHaveTheirColours fail and nothing is divided by zero.
    return n == 0 ? QColor() : QColor(int(r / n), int(g / n), int(b / n));
}
} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void ownSize_data();
    void ownSize();
    void everyPictureDrawsSomethingOfItsOwn();
    void iconServesSmallAndLargeSizes_data();
    void iconServesSmallAndLargeSizes();
    void marksHaveTheirColours();
};

void PicturesTest::ownSize_data() {
    QTest::addColumn<Picture>("which");
    QTest::addColumn<QSize>("size");
    // The sizes the windows are laid out for.
    QTest::newRow("search") << Picture::Search << QSize(73, 73);
    QTest::newRow("yes") << Picture::Yes << QSize(32, 32);
    QTest::newRow("no") << Picture::No << QSize(32, 32);
    QTest::newRow("print prompt") << Picture::PrintPrompt << QSize(113, 113);
    QTest::newRow("about box") << Picture::AppIcon << QSize(81, 81);
}

void PicturesTest::ownSize() {
    QFETCH(Picture, which);
    QFETCH(QSize, size);
    QCOMPARE(pictureSize(which), size);
    const QPixmap pixmap = picture(which);
    QCOMPARE(pixmap.size(), size);
    QVERIFY(pixmap.hasAlphaChannel());
}

void PicturesTest::everyPictureDrawsSomethingOfItsOwn() {
    QList<QImage> seen;
    for (Picture which : allPictures) {
        const QImage image = drawPicture(which, QSize(48, 48));
        const int visible = visiblePixels(image);
        // More than a tenth of the area, 230 of 2304 pixels, has to be visible; a failure prints
        // the enum's number.
        QVERIFY2(visible > 48 * 48 / 10, qPrintable(QString::number(int(which))));
        // Comparing with all earlier images covers every pair by the end of the loop.
        for (const QImage& other : seen)
            QVERIFY2(image != other, qPrintable(QString::number(int(which))));
        seen.append(image);
    }
    // A picture that is not square is stretched, not cropped or left empty.
    QVERIFY(visiblePixels(drawPicture(Picture::AppIcon, QSize(81, 40))) > 81 * 40 / 10);
    QVERIFY(drawPicture(Picture::AppIcon, QSize(0, 0)).isNull());
}

void PicturesTest::iconServesSmallAndLargeSizes_data() {
    QTest::addColumn<Picture>("which");
    QTest::newRow("app icon") << Picture::AppIcon;
    QTest::newRow("new receipt") << Picture::NewReceipt;
    QTest::newRow("ok") << Picture::Ok;
}

void PicturesTest::iconServesSmallAndLargeSizes() {
    QFETCH(Picture, which);
    const QIcon icon = pictureIcon(which);
    QVERIFY(!icon.isNull());
    for (int side : {16, 32, 48, 256}) {
        const QList<QSize> sizes = icon.availableSizes();
        // pixmap() can scale a larger image down to fit, so the exact size has to be listed as
        // well.
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        QVERIFY(visiblePixels(icon.pixmap(side, side).toImage()) > side * side / 10);
    }
}

void PicturesTest::marksHaveTheirColours() {
    const QColor yes = meanColour(drawPicture(Picture::Yes, QSize(32, 32)));
    const QColor no = meanColour(drawPicture(Picture::No, QSize(32, 32)));
    QVERIFY(yes.green() > yes.red() && yes.green() > yes.blue());
    QVERIFY(no.red() > no.green() && no.red() > no.blue());
    const QColor ok = meanColour(drawPicture(Picture::Ok, QSize(20, 20)));
    const QColor cancel = meanColour(drawPicture(Picture::Cancel, QSize(20, 20)));
    QVERIFY(ok.green() > ok.red());
    QVERIFY(cancel.red() > cancel.green());
}

// QPixmap and QIcon need a GUI application, which QTEST_MAIN creates.
QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
