/*
 * Builds a fresh AboutBox in each test and checks its layout, its texts and its reaction to clicks
 * and keys. The layout and address tests read the box's widgets without opening it. The other two
 * open it through openFromMainWindow() with a RecordingDialogs in place, whose onModal callback
 * plays the user while the box is up. That callback has to be set before the box is opened, and
 * what it recorded is compared after the call returns.
 */
#include "settings/about_box.h"
#include "tests/support/recording_dialogs.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void boxIsDesigned();
    void addressesComeFromTheBuild();
    void clickingTheLinesOpensTheAddresses();
    void okCloses();
};

void AboutBoxTest::boxIsDesigned() {
    AboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(box.size(), QSize(298, 213));
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.font().pixelSize(), 11);
    QCOMPARE(box.panel->size(), QSize(281, 161));
    QCOMPARE(box.programIcon->size(), QSize(81, 81));
    QVERIFY(box.programIcon->hasScaledContents());
    QVERIFY(!box.programIcon->pixmap().isNull());
    QCOMPARE(box.productNameLabel->text(), QStringLiteral("Zavlin"));
    QCOMPARE(box.productNameLabel->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(box.productNameLabel->font().pixelSize(), 13);
    QVERIFY(box.productNameLabel->font().bold());
    QVERIFY(box.productNameLabel->wordWrap());
    // QRect::right() is x + width - 1, so a greater x means the name starts past the icon's last
    // pixel column.
    QVERIFY(box.productNameLabel->x() > box.programIcon->geometry().right());
    QCOMPARE(box.versionLabel->text(), QStringLiteral("Версия 1.13"));
    QVERIFY(box.versionLabel->y() > box.productNameLabel->y());
    QCOMPARE(box.commentsLabel->text(), QStringLiteral("Разработчики Zavlin"));
    for (QLabel* link : {box.emailLabel, box.webSiteLabel}) {
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }
    // The site's line breaks before the address, never inside it, in the font it is shown in.
    const QFontMetrics shown(box.webSiteLabel->font());
    QVERIFY(box.webSiteLabel->wordWrap());
    QVERIFY(box.webSiteLabel->width() >= shown.horizontalAdvance(AboutBox::webSite()));
    QVERIFY(box.webSiteLabel->width() >=
            shown.horizontalAdvance(QStringLiteral("Официальный сайт программы:")));
    // Together with the check above, this leaves room for the caption but not for the caption plus
    // the start of an https address, so word wrap has to break between them.
    QVERIFY(box.webSiteLabel->width() <
            shown.horizontalAdvance(QStringLiteral("Официальный сайт программы: https:")));
    QCOMPARE(box.okButton->text(), QStringLiteral("OK"));
    QVERIFY(box.okButton->isDefault());
    QVERIFY(box.okButton->y() > box.panel->geometry().bottom());
    // A box 298 wide spans x from 0 to 297, and QRect::center() rounds the middle down to 148; the
    // button's centre must give the same whole number.
    QCOMPARE(box.okButton->geometry().center().x(), box.rect().center().x());
}

void AboutBoxTest::addressesComeFromTheBuild() {
    // The build's placeholders stay under the reserved .example domain unless set.
    QVERIFY(AboutBox::contactEmail().contains(QLatin1Char('@')));
    QVERIFY(!AboutBox::webSite().isEmpty());
    AboutBox box;
    QCOMPARE(box.emailLabel->text(), AboutBox::contactEmail());
    QCOMPARE(box.webSiteLabel->text(),
             QStringLiteral("Официальный сайт программы: ") + AboutBox::webSite());
}

void AboutBoxTest::clickingTheLinesOpensTheAddresses() {
    RecordingDialogs ui;
    AboutBox box;
    ui.onModal = [&](QDialog&) {
        QTest::mouseClick(box.emailLabel, Qt::LeftButton);
        QTest::mouseClick(box.webSiteLabel, Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    box.openFromMainWindow();
    // The order counts: the e-mail line was clicked first, and only its address gets the mailto:
    // prefix.
    QCOMPARE(ui.openedUrls, (QList<QUrl>{QUrl(QStringLiteral("mailto:") + AboutBox::contactEmail()),
                                         QUrl(AboutBox::webSite())}));
    QCOMPARE(ui.calls.first(), QStringLiteral("modal: AboutBox"));
    // The callback never presses OK, so this checks that the box is hidden once
    // openFromMainWindow() returns all the same.
    QVERIFY(!box.isVisible());
}

void AboutBoxTest::okCloses() {
    RecordingDialogs ui;
    AboutBox box;
    bool wasShown = false;
    ui.onModal = [&](QDialog& dialog) {
        wasShown = dialog.isVisible();
        // Return goes to the dialog, not to the button: QDialog passes it on to its default
        // button, which boxIsDesigned() checks is OK.
        QTest::keyClick(&dialog, Qt::Key_Return);
        return dialog.result();
    };
    box.openFromMainWindow();
    QVERIFY(wasShown);
    QCOMPARE(box.result(), int(QDialog::Accepted));
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!w->isVisible());
}

QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
