#include "settings/about_box.h"
#include "tests/support/recording_ui.h"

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
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(box.size(), QSize(298, 213));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.font().pixelSize(), 11);
    QCOMPARE(box.Panel1->size(), QSize(281, 161));
    QCOMPARE(box.ProgramIcon->size(), QSize(81, 81));
    QVERIFY(box.ProgramIcon->hasScaledContents());
    QVERIFY(!box.ProgramIcon->pixmap().isNull());
    QCOMPARE(box.ProductName->text(), QStringLiteral("Zavlin"));
    QCOMPARE(box.ProductName->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(box.ProductName->font().pixelSize(), 13);
    QVERIFY(box.ProductName->font().bold());
    QVERIFY(box.ProductName->wordWrap());
    QVERIFY(box.ProductName->x() > box.ProgramIcon->geometry().right());
    QCOMPARE(box.Version->text(), QStringLiteral("Версия 1.13"));
    QVERIFY(box.Version->y() > box.ProductName->y());
    QCOMPARE(box.Comments->text(), QStringLiteral("Разработчики Zavlin"));
    for (QLabel* link : {box.Label1, box.Label2})
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(box.OKButton->text(), QStringLiteral("OK"));
    QVERIFY(box.OKButton->isDefault());
    QVERIFY(box.OKButton->y() > box.Panel1->geometry().bottom());
    QCOMPARE(box.OKButton->geometry().center().x(), box.rect().center().x());
}

void AboutBoxTest::addressesComeFromTheBuild() {
    // The build's placeholders stay under the reserved .example domain unless set.
    QVERIFY(TAboutBox::contactEmail().contains(QLatin1Char('@')));
    QVERIFY(!TAboutBox::webSite().isEmpty());
    TAboutBox box;
    QCOMPARE(box.Label1->text(), TAboutBox::contactEmail());
    QCOMPARE(box.Label2->text(),
             QStringLiteral("Официальный сайт программы: ") + TAboutBox::webSite());
}

void AboutBoxTest::clickingTheLinesOpensTheAddresses() {
    RecordingUi ui;
    TAboutBox box;
    ui.onModal = [&](QDialog&) {
        QTest::mouseClick(box.Label1, Qt::LeftButton);
        QTest::mouseClick(box.Label2, Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    box.openFromMainWindow();
    QCOMPARE(ui.openedUrls,
             (QList<QUrl>{QUrl(QStringLiteral("mailto:") + TAboutBox::contactEmail()),
                          QUrl(TAboutBox::webSite())}));
    QCOMPARE(ui.calls.first(), QStringLiteral("modal: AboutBox"));
    QVERIFY(!box.isVisible());
}

void AboutBoxTest::okCloses() {
    RecordingUi ui;
    TAboutBox box;
    bool wasShown = false;
    ui.onModal = [&](QDialog& dialog) {
        wasShown = dialog.isVisible();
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
