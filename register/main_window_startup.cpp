#include "platform/widget_design.h"
#include "register/main_window.h"

#include "platform/clock.h"
#include "platform/memo_lines.h"
#include "platform/text_file.h"
#include "register/font_file.h"
#include "register/receipt_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
QFont clockFont(int pixelHeight) {
    return pixelFont(QStringLiteral("Times New Roman"), pixelHeight);
}

void appendLines(QPlainTextEdit* memo, const QStringList& lines) {
    if (!memo || lines.isEmpty())
        return;
    for (const QString& line : lines)
        appendMemoLine(*memo, line);
}
} // namespace

void TForm1::prepareTimers() {
    Label1->setFont(clockFont(48));
    Label2->setFont(clockFont(32));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Precise, so the deferred step never runs sooner than 100 ms after it was armed.
    Timer2->setTimerType(Qt::PreciseTimer);
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

void TForm1::FormCreate() {
    prepareTimers();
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
    // Armed whatever was read: otherwise existing footer texts would not be loaded, and the
    // next "Ok" in their dialogs would overwrite them with an empty text.
    Timer2->start();
    Timer1->start();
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
    // With neither the register nor the font file read, the step was armed only so that the
    // footer texts load: there is nothing to put into the other windows, and their memos keep
    // the fonts they were made with.
    if (m_settingsLoaded)
        putLoadedSettings();
    Timer2->stop();
    appendLines(attached.termsMemo, readTextLines(QStringLiteral("garant.dat")));
    appendLines(attached.footerMemo, readTextLines(QStringLiteral("kvit.dat")));
}

void TForm1::putLoadedSettings() {
    if (attached.currencyField)
        attached.currencyField->setText(Currency);
    if (attached.currencyLabel)
        attached.currencyLabel->setText(Currency);
    if (attached.termsMemo)
        applyFontEntry(*attached.termsMemo, fontRecord.entries[TermsFontSlot],
                       fontRecord.colors[TermsFontSlot]);
    if (attached.footerMemo)
        applyFontEntry(*attached.footerMemo, fontRecord.entries[FooterFontSlot],
                       fontRecord.colors[FooterFontSlot]);
    if (attached.titleField)
        attached.titleField->setText(ReceiptTitle);
}

void TForm1::rc() {
    m_table.setShownRowCount(RecordCount == 0 ? 2 : RecordCount + 1);
}
