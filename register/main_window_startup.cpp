#include "register/main_window.h"

#include "platform/clock.h"
#include "register/receipt_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

void TForm1::FormCreate() {
    for (int c = 0; c < ColumnCount; ++c)
        setCell(c, 0, columnHeaderText(c));
    ComboBox1->addItems({QStringLiteral("№ квитанции"), QStringLiteral("Ф.И.О."),
                         QStringLiteral("№ телефона"), QStringLiteral("Модель телефона"),
                         QStringLiteral("IMEI"), QStringLiteral("№ АКБ"),
                         QStringLiteral("Дата приема")});
    ComboBox1->setCurrentIndex(0);
    colours = ColourRecord{};
    NextReceiptNo = 1;
    CurrentRow = 1;
    RecordCount = 0;
    rc();
    colours.rowFill = 1;
    Open();
    Openf();
    opencol();

    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    Timer2->setInterval(100);
    Timer2->setSingleShot(false);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

void TForm1::Timer1Timer() {
    const QDateTime now = programClock().now();
    TodayText = dateText(now.date());
    Label1->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    Label1->adjustSize();
    Label2->setText(dateText(now.date()));
    Label2->adjustSize();
    CurrentMonth = Label2->text().mid(3, 2).toInt();
    CurrentYear = Label2->text().mid(6, 4).toInt();
}

void TForm1::Timer2Timer() {
    // The deferred step comes with start-up.
    Timer2->stop();
}

void TForm1::rc() { m_table.setShownRowCount(RecordCount == 0 ? 2 : RecordCount + 1); }
