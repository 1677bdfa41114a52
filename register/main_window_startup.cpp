#include "register/main_window.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/memo_lines.h"
#include "platform/text_file.h"
#include "register/font_file.h"
#include "register/receipt_grid.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
void appendLines(QPlainTextEdit* memo, const QStringList& lines) {
    if (!memo || lines.isEmpty())
        return;
    for (const QString& line : lines)
        appendMemoLine(*memo, line);
}

// A footer file too large to be a footer stays as it is, unread; the master is told, and
// told where it will go when a new text replaces it.
void loadFooterText(QPlainTextEdit* memo, const QString& fileName) {
    if (const std::optional<QStringList> lines = readTextLinesWithinLimit(fileName)) {
        appendLines(memo, *lines);
        return;
    }
    dialogs().message(QStringLiteral("Файл %1 больше %2 КБ, поэтому он не загружен. Файл не "
                                     "изменён: при сохранении нового текста он будет сохранён "
                                     "под именем %3.")
                          .arg(QFileInfo(resolveFileName(fileName)).fileName())
                          .arg(MaxTextFileSize / 1024)
                          .arg(QFileInfo(freeBackupName(fileName)).fileName()));
}
} // namespace

void MainWindow::prepareTimers() {
    clockTimer->setInterval(500);
    connect(clockTimer, &QTimer::timeout, this, [this] { tickClock(); });
    // Precise, so the deferred step never runs sooner than 100 ms after it was armed.
    deferredStepTimer->setTimerType(Qt::PreciseTimer);
    deferredStepTimer->setInterval(100);
    connect(deferredStepTimer, &QTimer::timeout, this, [this] { runDeferredStep(); });
}

void MainWindow::startUp() {
    prepareTimers();
    for (int c = 0; c < ColumnCount; ++c)
        setCell(c, 0, columnHeaderText(c));
    searchFieldBox->addItems({QStringLiteral("№ квитанции"), QStringLiteral("Ф.И.О."),
                              QStringLiteral("№ телефона"), QStringLiteral("Модель телефона"),
                              QStringLiteral("IMEI"), QStringLiteral("№ АКБ"),
                              QStringLiteral("Дата приема")});
    searchFieldBox->setCurrentIndex(0);
    colours = ColourRecord{};
    NextReceiptNo = 1;
    CurrentRow = 1;
    RecordCount = 0;
    refreshGrid();
    colours.rowFill = 1;
    loadRegister();
    loadFonts();
    loadColours();
    // Armed whatever was read: otherwise existing footer texts would not be loaded, and the
    // next "Ok" in their dialogs would overwrite them with an empty text.
    deferredStepTimer->start();
    clockTimer->start();
}

void MainWindow::tickClock() {
    const QDateTime now = programClock().now();
    const QString previousDay = TodayText;
    TodayText = dateText(now.date());
    clockTimeLabel->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    clockTimeLabel->adjustSize();
    clockDateLabel->setText(dateText(now.date()));
    clockDateLabel->adjustSize();
    CurrentMonth = clockDateLabel->text().mid(3, 2).toInt();
    CurrentYear = clockDateLabel->text().mid(6, 4).toInt();
    // At midnight a warranty may have run out or reached its last day.
    if (TodayText != previousDay) {
        showWarrantyStatus();
        receiptGrid->viewport()->update();
    }
}

void MainWindow::runDeferredStep() {
    // With neither the register nor the font file read, the step was armed only so that the
    // footer texts load: there is nothing to put into the other windows, and their memos keep
    // the fonts they were made with.
    if (m_settingsLoaded)
        putLoadedSettings();
    deferredStepTimer->stop();
    loadFooterText(attached.termsMemo, QStringLiteral("garant.dat"));
    loadFooterText(attached.footerMemo, QStringLiteral("kvit.dat"));
}

void MainWindow::putLoadedSettings() {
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

void MainWindow::refreshGrid() {
    m_table.setShownRowCount(RecordCount == 0 ? 2 : RecordCount + 1);
}
