#include "register/main_window.h"

#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/safe_write.h"
#include "register/colour_file.h"
#include "register/font_file.h"
#include "register/receipt_grid.h"
#include "register/register_file.h"
#include "register/register_file_store.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdint>

namespace {
const QString RegisterFileName = QStringLiteral("base.dat");
const QString FontFileName = QStringLiteral("font.dat");
const QString ColourFileName = QStringLiteral("color.dat");

// The table holds at most part of this file, and the next save would replace it: keep the
// file whole beside it. A file that cannot even be read is moved aside instead, which needs
// no reading; either way the next save cannot destroy it.
void keepUnreadRegister(const QString& registerPath) {
    const QString backup = freeBackupName(RegisterFileName);
    if (!QFile::copy(registerPath, backup))
        QFile::rename(registerPath, backup);
}
} // namespace

RegisterRows MainWindow::registerRows() const {
    const QString currency = attached.currencyField ? attached.currencyField->text() : Currency;
    return {m_table, {FirmInfo, MasterName, MasterContacts, ReceiptTitle, currency, NextReceiptNo}};
}

void MainWindow::storeChange(
    const std::function<bool(RegisterStore&, const RegisterRows&)>& change) {
    const RegisterRows rows = registerRows();
    if (!change(*m_store, rows)) {
        dialogs().message(QStringLiteral("Ошибка при сохраниении базы"));
        return;
    }
    if (rows.row(1))
        Currency = rows.settings().currency.left(registerfile::MaxTextLength);
}

void MainWindow::saveRegister() {
    storeChange(
        [](RegisterStore& store, const RegisterRows& rows) { return store.replaceAll(rows); });
}

void MainWindow::saveNewReceipt(int row) {
    storeChange([row](RegisterStore& store, const RegisterRows& rows) {
        return store.appendReceipt(rows, row);
    });
}

void MainWindow::saveReceipt(int row) {
    storeChange([row](RegisterStore& store, const RegisterRows& rows) {
        return store.rewriteReceipt(rows, row);
    });
}

void MainWindow::saveDeletedReceipt(int row) {
    storeChange([row](RegisterStore& store, const RegisterRows& rows) {
        return store.deleteReceipt(rows, row);
    });
}

void MainWindow::loadRegister() {
    m_store->recover();
    const QString path = resolveFileName(RegisterFileName);
    QFile file(path);
    RegisterSettings last;
    qint64 largestNumber = 0;
    bool numberMissing = false;
    int rowsRead = 0;
    const auto appendRow = [&](const RecordCells& cells) {
        m_table.setRowCells(RecordCount + 1, cells);
        ++RecordCount;
        ++rowsRead;
        bool isNumber = false;
        const qint64 number = cells[ColReceiptNo].toLongLong(&isNumber);
        if (isNumber)
            largestNumber = std::max(largestNumber, number);
        numberMissing |= cells[ColReceiptNo].isEmpty();
    };
    const bool opened = file.open(QIODevice::ReadOnly);
    // Room for the rows the file holds, so the table does not regrow while loading; capped, so
    // that a file of absurd size cannot ask for the memory before a record was read.
    constexpr qint64 MaxReservedRows = 1 << 20;
    if (opened)
        m_table.reserveRows(RecordCount + 2 +
                            int(std::min(file.size() / registerfile::RecordSize, MaxReservedRows)));
    bool asSaved = false;
    const bool whole = opened && readRegisterCells(file, appendRow, last, &asSaved);
    file.close();
    m_registerReadWhole = whole;
    // A save writes the rows up to the first empty receipt number, so a register with one
    // would lose the records from there on: it is kept like a register read only in part.
    if ((!whole || numberMissing) && QFileInfo::exists(path))
        keepUnreadRegister(path);
    if (!whole)
        dialogs().message(QStringLiteral("Ошибка при открытии базы."));
    // Nothing read: the settings and the counters stay as they were.
    if (!whole && rowsRead == 0)
        return;
    // Read in part, the settings are the last whole record's; the next number then also
    // passes every number loaded, so no receipt number is handed out twice.
    takeLoadedSettings(last);
    // Only a register read whole, as a save writes it, may from now on be changed record by
    // record; any other is stored whole by the next save.
    if (whole)
        m_store->loaded(RegisterRows(m_table, last), asSaved);
    if (!whole)
        NextReceiptNo = qint32(std::clamp<qint64>(largestNumber + 1, NextReceiptNo, INT32_MAX));
    m_settingsLoaded = true;
    deferredStepTimer->start();
    refreshGrid();
}

void MainWindow::takeLoadedSettings(const RegisterSettings& last) {
    FirmInfo = last.firmInfo;
    MasterName = last.masterName;
    MasterContacts = last.masterContacts;
    ReceiptTitle = last.receiptTitle;
    Currency = last.currency;
    NextReceiptNo = last.nextReceiptNo == 0 ? 1 : last.nextReceiptNo;
}

void MainWindow::saveFonts() {
    const auto take = [this](int slot, const QWidget* control) {
        if (!control)
            return;
        fontRecord.entries[slot] = fontEntryOf(*control);
        fontRecord.colors[slot] = fontColourOf(*control);
    };
    take(TableFontSlot, receiptGrid);
    take(TermsFontSlot, attached.termsMemo);
    take(FooterFontSlot, attached.footerMemo);
    requireWritten(
        writeFileAtomically(resolveFileName(FontFileName), encodeFontRecord(fontRecord)));
}

void MainWindow::loadFonts() {
    QFile file(resolveFileName(FontFileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const std::optional<FontRecord> record = readFontRecord(file);
    file.close();
    if (!record)
        return;
    fontRecord = *record;
    applyFontEntry(*receiptGrid, fontRecord.entries[TableFontSlot],
                   fontRecord.colors[TableFontSlot]);
    m_settingsLoaded = true;
    deferredStepTimer->start();
}

void MainWindow::loadColours() {
    QFile file(resolveFileName(ColourFileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (const std::optional<ColourRecord> record = readColourRecord(file))
        colours = *record;
}

void MainWindow::saveColours() {
    requireWritten(
        writeFileAtomically(resolveFileName(ColourFileName), encodeColourRecord(colours)));
}
