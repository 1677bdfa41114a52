#pragma once
// What the shop day test needs beside the program: a dialog seam whose print dialog writes
// PDF files into the shop's folder, typing as a master types, the register file as an
// independent reader and writer of its format sees it, and the looks of the screen.
#include "tests/support/recording_dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QStringEncoder>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

namespace shopday {

// The print dialog answered as a shop without a printer answers it: its PDF writer, into a
// file named by the test before each printout.
class PdfUi : public RecordingDialogs {
public:
    QString nextPdf; // full path of the file the next confirmed print dialog writes
    // Modal windows run their own event loop (QDialog::exec, as the real seam does), driven
    // by onModal from a zero-delay timer inside it; one left running after 10 s is rejected
    // and named in stuckModals.
    bool execModals = false;
    QStringList stuckModals;
    int showModal(QDialog& dialog) override {
        if (!execModals)
            return RecordingDialogs::showModal(dialog);
        calls << QStringLiteral("modal: ") + dialog.objectName();
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            if (onModal)
                onModal(dialog);
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &dialog, [this, &dialog] {
            stuckModals << dialog.objectName();
            dialog.reject();
        });
        guard.start(10000);
        return dialog.exec();
    }
    // Confirmed unless the test queued a cancel in printerAnswers.
    bool choosePrinter(QPrinter& printer, QWidget*) override {
        calls << QStringLiteral("printer");
        if (!printerAnswers.isEmpty() && !printerAnswers.dequeue())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(nextPdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    }
};

// Any text, Cyrillic included (QTest::keyClicks sends Latin-1 only), one key at a time.
inline void typeText(QWidget* box, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Lines typed into a memo, Enter between them.
inline void typeLines(QPlainTextEdit* memo, const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        typeText(memo, lines[i]);
    }
}

// Opens the list and clicks the item, as a user picks it.
inline void pickItem(QComboBox* box, int index) {
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item); // a long list shows only part of its items
    const QRect place = view->visualRect(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    QTRY_VERIFY(!view->isVisible());
}

// A click on a check box or radio button where its mark is drawn, at its left end; the
// middle of a wide box may lie past its caption, where a click does nothing.
inline void clickMark(QWidget* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// ---- the register file, by its published layout, encoded with ICU's Windows-1251 ----
constexpr int RecordSize = 1128;
// Field offsets of columns 0 to 16, then of the settings.
inline int columnOffset(int column) {
    return column <= 14 ? column * 51 : (column == 15 ? 918 : 1020);
}
constexpr int FirmOffset = 765, MasterOffset = 816, ContactsOffset = 867, TitleOffset = 969,
              CurrencyOffset = 1071, FillerOffset = 1122, NextNumberOffset = 1124;

inline QByteArray windows1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

struct StoredSettings {
    QString firm, master, contacts, title, currency;
    qint32 nextNumber = 1;
};

inline void putText(QByteArray& record, int offset, const QString& text) {
    const QByteArray bytes = windows1251(text.left(50));
    record[offset] = char(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        record[offset + 1 + int(i)] = bytes[i];
}

// One record as an independent writer of the format makes it: unused bytes zero.
inline QByteArray registerRecord(const QStringList& cells, const StoredSettings& s) {
    QByteArray record(RecordSize, '\0');
    for (int c = 0; c < 17; ++c)
        putText(record, columnOffset(c), cells.value(c));
    putText(record, FirmOffset, s.firm);
    putText(record, MasterOffset, s.master);
    putText(record, ContactsOffset, s.contacts);
    putText(record, TitleOffset, s.title);
    putText(record, CurrencyOffset, s.currency);
    qToLittleEndian<qint32>(s.nextNumber, record.data() + NextNumberOffset);
    return record;
}

// The meaningful bytes of a record: every length byte with its text, the filler and the
// number; the bytes after a text carry no meaning and are left out.
inline QStringList recordFields(const QByteArray& record) {
    QStringList out;
    auto text = [&](const char* name, int offset) {
        const int n = static_cast<unsigned char>(record[offset]);
        out << QStringLiteral("%1 [%2] %3")
                   .arg(QLatin1String(name))
                   .arg(n)
                   .arg(QString::fromLatin1(record.mid(offset + 1, n).toHex()));
    };
    for (int c = 0; c < 17; ++c)
        text(qPrintable(QStringLiteral("column %1").arg(c)), columnOffset(c));
    text("firm", FirmOffset);
    text("master", MasterOffset);
    text("contacts", ContactsOffset);
    text("title", TitleOffset);
    text("currency", CurrencyOffset);
    out << QStringLiteral("filler %1")
               .arg(QString::fromLatin1(record.mid(FillerOffset, 2).toHex()));
    out << QStringLiteral("next %1").arg(
        qFromLittleEndian<qint32>(record.constData() + NextNumberOffset));
    return out;
}

// ---- what a person sees ----
// The whole virtual screen, when the test runs on a display (ZAVLIN_SHOP_DAY_SHOTS names the
// folder): the windows are looked at by eye, nothing is checked here.
inline void screenshot(const QString& name) {
    const QString folder = qEnvironmentVariable("ZAVLIN_SHOP_DAY_SHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(300);
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"),
                       QDir(folder).filePath(name + QStringLiteral(".png"))});
}

// A printout's pages as pictures beside the screenshots, for the same eyes.
inline void keepPages(const QString& pdf, const QString& name) {
    const QString folder = qEnvironmentVariable("ZAVLIN_SHOP_DAY_SHOTS");
    if (folder.isEmpty())
        return;
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), pdf,
                       QDir(folder).filePath(name)});
}

} // namespace shopday
