// The register, font and colour files as another program would leave them, laid out byte by
// byte from their record tables (texts through the system's own Windows-1251 converter,
// the C library's or Windows', never through the program's codecs), loaded by the real start-up of all ten windows and
// written back by the commands a master would use: every field must come back as it was.
#include "app/program.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "settings/general_settings.h"
#include "settings/warranty_terms.h"

#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableView>
#include <QtEndian>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {
#ifdef Q_OS_WIN
// Windows-1251 bytes of a UTF-8 text, by Windows.
QByteArray cp(const char* utf8) {
    const std::wstring wide = QString::fromUtf8(utf8).toStdWString();
    QByteArray out(qsizetype(wide.size()) * 2 + 1, '\0');
    const int n = ::WideCharToMultiByte(1251, 0, wide.data(), int(wide.size()), out.data(),
                                        int(out.size()), nullptr, nullptr);
    Q_ASSERT(n >= 0);
    out.truncate(n);
    return out;
}
#else
// Windows-1251 bytes of a UTF-8 text, by the C library.
QByteArray cp(const char* utf8) {
    iconv_t cd = ::iconv_open("CP1251", "UTF-8");
    Q_ASSERT(cd != iconv_t(-1));
    QByteArray in(utf8);
    QByteArray out(in.size(), '\0');
    char* from = in.data();
    char* to = out.data();
    size_t left = size_t(in.size()), room = size_t(out.size());
    const size_t done = ::iconv(cd, &from, &left, &to, &room);
    Q_ASSERT(done != size_t(-1));
    Q_UNUSED(done);
    ::iconv_close(cd);
    out.truncate(out.size() - qsizetype(room));
    return out;
}
#endif

QByteArray byteRange(int first, int last) {
    QByteArray bytes;
    for (int b = first; b <= last; ++b)
        bytes += char(b);
    return bytes;
}

void putLE32(QByteArray& bytes, int at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

quint32 getLE32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// base.dat: 1128-byte records, 22 text fields of a length byte and 50 bytes, two filler bytes
// at 1122, the next receipt number at 1124.
constexpr int RegisterRecord = 1128;
struct TextField {
    int offset;
    const char* holds;
};
constexpr TextField RegisterFields[22] = {
    {0, "column 0"},     {51, "column 1"},   {102, "column 2"},  {153, "column 3"},
    {204, "column 4"},   {255, "column 5"},  {306, "column 6"},  {357, "column 7"},
    {408, "column 8"},   {459, "column 9"},  {510, "column 10"}, {561, "column 11"},
    {612, "column 12"},  {663, "column 13"}, {714, "column 14"}, {765, "firm"},
    {816, "master"},     {867, "contacts"},  {918, "column 15"}, {969, "title"},
    {1020, "column 16"}, {1071, "currency"}};
constexpr int FirmField = 15, MasterField = 16, ContactsField = 17, WarrantyField = 18,
              TitleField = 19, WorksDoneField = 20, CurrencyField = 21;
constexpr int FillerAt = 1122, NextNumberAt = 1124;

// Texts by field index (file order, so columns 15 and 16 are fields 18 and 20); the bytes after a
// text are junk that must not matter.
QByteArray registerRecord(const QList<QByteArray>& texts, quint32 next) {
    QByteArray record(RegisterRecord, char(0xCC));
    for (int i = 0; i < 22; ++i) {
        const QByteArray text = texts.value(i);
        Q_ASSERT(text.size() <= 50);
        record[RegisterFields[i].offset] = char(text.size());
        record.replace(RegisterFields[i].offset + 1, text.size(), text);
    }
    record[FillerAt] = char(0xAB);
    record[FillerAt + 1] = char(0xCD);
    putLE32(record, NextNumberAt, next);
    return record;
}

QList<QByteArray> settingsTexts(const QByteArray& firm, const QByteArray& master,
                                const QByteArray& contacts, const QByteArray& title,
                                const QByteArray& currency) {
    QList<QByteArray> texts(22);
    texts[FirmField] = firm;
    texts[MasterField] = master;
    texts[ContactsField] = contacts;
    texts[TitleField] = title;
    texts[CurrencyField] = currency;
    return texts;
}

QByteArray handMadeRegister() {
    QList<QByteArray> first =
        settingsTexts(cp("Старая фирма"), cp("Петров"), "8-900", cp("КВИТАНЦИЯ"), "$");
    first[0] = "1";
    first[1] = cp("Иванов Иван Иванович");
    first[2] = "-";
    first[3] = "Nokia 3310";
    first[4] = "351234567890123";
    first[6] = cp("не включается");
    first[7] = "01.02.2009";
    first[8] = "500";
    first[10] = "-";
    first[11] = cp("ТА;АКБ;Зар");
    first[14] = "+";

    QList<QByteArray> second =
        settingsTexts(cp("Другая фирма"), cp("Сидоров"), "", cp("КВИТАНЦИЯ №"), cp("грн"));
    second[0] = "2";
    second[1] = cp("Петрова А.");
    second[3] = "Siemens C55";
    second[7] = "01.02.2009"; // as in the record before
    second[9] = "15.02.2009";
    second[10] = "OK";
    second[11] = cp("ТА");
    second[12] = "300";
    second[13] = "800";
    second[WarrantyField] = cp("6 месяцев");
    second[WorksDoneField] = cp("замена разъёма");

    // Every byte value once, spread over six cells; a 50-character firm; the settings that win.
    QList<QByteArray> third = settingsTexts(
        cp("Ремонт телефонов \"Связь\", г. Омск, ул. Мира, д. 10"), cp("Кузнецов С. П."),
        cp("т. 8-913-000-00-00"), cp("КВИТАНЦИЯ № "), cp("руб."));
    Q_ASSERT(third[FirmField].size() == 50);
    third[0] = "1233";
    third[3] = byteRange(0xE4, 0xFF);
    third[4] = byteRange(0x00, 0x1F);
    third[6] = byteRange(0x80, 0xB1);
    third[8] = byteRange(0x20, 0x51);
    third[11] = byteRange(0x52, 0x7F);
    third[WorksDoneField] = byteRange(0xB2, 0xE3);

    return registerRecord(first, 7) + registerRecord(second, 9) + registerRecord(third, 1234);
}

// font.dat: three 44-byte entries (handle, height, pitch, style, charset, face length, 31
// bytes of face, a reserved byte), then the three colours at 132, 136 and 140.
struct Entry {
    quint32 handle;
    qint32 height;
    quint8 pitch, style, charset;
    QByteArray face;
};

QByteArray handMadeFontFile(const Entry (&entries)[3], const quint32 (&colours)[3]) {
    QByteArray bytes(144, char(0xEE)); // junk wherever a field leaves bytes unused
    for (int i = 0; i < 3; ++i) {
        const int at = 44 * i;
        putLE32(bytes, at, entries[i].handle);
        putLE32(bytes, at + 4, quint32(entries[i].height));
        bytes[at + 8] = char(entries[i].pitch);
        bytes[at + 9] = char(entries[i].style);
        bytes[at + 10] = char(entries[i].charset);
        bytes[at + 11] = char(entries[i].face.size());
        bytes.replace(at + 12, entries[i].face.size(), entries[i].face);
        putLE32(bytes, 132 + 4 * i, colours[i]);
    }
    return bytes;
}

const Entry FontEntries[3] = {
    {0x12345678, -13, 2, 0x01, 204, "Courier New"}, // table: fixed pitch, bold
    {0xDEADBEEF, 0, 1, 0x0A, 0, "Times New Roman"}, // terms: default height, italic, strike
    {7, 16, 0, 0x04, 1, ""},                        // footer: cell height, underline
};
const quint32 FontColours[3] = {0x00112233, 0xFF000008, 0x000000FF};

// color.dat: ready, no repair, in repair, issued, then the fill byte and three reserved bytes.
QByteArray handMadeColourFile() {
    QByteArray bytes(20, '\0');
    putLE32(bytes, 0, 0x00204080);
    putLE32(bytes, 4, 0x00C0C0FF);
    putLE32(bytes, 8, 0xFF00000F); // a system colour stays one
    putLE32(bytes, 12, 0x00010203);
    bytes[16] = 0; // no row filling
    bytes[17] = char(0x5A);
    bytes[18] = char(0xA5);
    bytes[19] = char(0x01);
    return bytes;
}

QByteArray textFile(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}
} // namespace

class HandMadeFilesTest : public QObject {
    Q_OBJECT
private slots:
    void loadAndWriteBackFieldForField();
    void warrantyOfHandMadeReceipts();
    void cleanup();
};

void HandMadeFilesTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void HandMadeFilesTest::loadAndWriteBackFieldForField() {
    WorkDir dir;
    const QByteArray base = handMadeRegister();
    const QByteArray font = handMadeFontFile(FontEntries, FontColours);
    const QByteArray colour = handMadeColourFile();
    const QByteArray terms = textFile({cp("Гарантия 30 дней."), "", cp("Без чека — нет.")});
    dir.write("Base.dat", base);
    dir.write("FONT.DAT", font);
    dir.write("color.dat", colour);
    dir.write("garant.dat", terms);
    dir.write("kvit.dat", textFile({cp("Спасибо!")}));

    RecordingDialogs ui;
    FakeClock clock;
    Program program;
    MainWindow& main = *program.mainWindow;
    QVERIFY(ui.calls.isEmpty());
    QTRY_VERIFY(!main.deferredStepTimer->isActive());

    // What was loaded.
    QCOMPARE(main.RecordCount, 3);
    QCOMPARE(main.table().shownRowCount(), 4);
    QCOMPARE(main.cell(ColClient, 1), QStringLiteral("Иванов Иван Иванович"));
    QCOMPARE(main.cell(ColKit, 1), QStringLiteral("ТА;АКБ;Зар"));
    QCOMPARE(main.cell(ColReceived, 2), QStringLiteral("01.02.2009"));
    QCOMPARE(main.cell(ColWarranty, 2), QStringLiteral("6 месяцев"));
    QCOMPARE(main.cell(ColWorksDone, 2), QStringLiteral("замена разъёма"));
    QCOMPARE(main.cell(ColFault, 3).at(0x88 - 0x80), QChar(0x20AC));     // the euro sign
    QCOMPARE(main.cell(ColWorksDone, 3).at(0xB9 - 0xB2), QChar(0x2116)); // "№"
    QCOMPARE(main.cell(ColImei, 3).size(), 32); // a NUL and the control bytes are text too
    QCOMPARE(main.FirmInfo, QStringLiteral("Ремонт телефонов \"Связь\", г. Омск, ул. Мира, д. 10"));
    QCOMPARE(main.MasterName, QStringLiteral("Кузнецов С. П."));
    QCOMPARE(main.ReceiptTitle, QStringLiteral("КВИТАНЦИЯ № "));
    QCOMPARE(main.Currency, QStringLiteral("руб."));
    QCOMPARE(main.NextReceiptNo, 1234);
    QCOMPARE(main.attached.currencyField->text(), QStringLiteral("руб."));
    QCOMPARE(main.attached.currencyLabel->text(), QStringLiteral("руб."));
    QCOMPARE(main.attached.titleField->text(), QStringLiteral("КВИТАНЦИЯ № "));
    QCOMPARE(main.colours.ready, 0x00204080u);
    QCOMPARE(main.colours.inRepair, 0xFF00000Fu);
    QCOMPARE(main.colours.rowFill, quint8(0));
    const QFont tableFont = main.receiptGrid->font();
    QCOMPARE(tableFont.family(), QStringLiteral("Courier New"));
    QCOMPARE(tableFont.pixelSize(), 13);
    QVERIFY(tableFont.bold() && tableFont.fixedPitch());
    QCOMPARE(main.receiptGrid->palette().color(QPalette::Text), QColor(0x33, 0x22, 0x11));
    const QFont termsFont = main.attached.termsMemo->font();
    QCOMPARE(termsFont.family(), QStringLiteral("Times New Roman"));
    QVERIFY(termsFont.italic() && termsFont.strikeOut() && !termsFont.bold());
    const QFont footerFont = main.attached.footerMemo->font();
    QCOMPARE(footerFont.family(), QStringLiteral("MS Sans Serif")); // an empty name keeps it
    QVERIFY(footerFont.underline());
    QCOMPARE(main.attached.footerMemo->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(main.attached.termsMemo->toPlainText(),
             QStringLiteral("Гарантия 30 дней.\n\nБез чека — нет."));
    QCOMPARE(main.attached.footerMemo->toPlainText(), QStringLiteral("Спасибо!"));

    // The master confirms the general settings as they opened, and presses the warranty terms'
    // font button and cancels the font dialog, then confirms the terms as they stand: the
    // register, the colour file, the font file and the terms file are all written again.
    ui.onModal = [&](QDialog& dialog) {
        if (&dialog == program.generalSettings)
            program.generalSettings->saveSettings();
        return dialog.result();
    };
    program.generalSettings->openFromMainWindow();
    program.warrantyTerms->chooseTermsFont();
    program.warrantyTerms->saveTerms();
    QCOMPARE(ui.messages(), QStringList{});
    QCOMPARE(ui.errors(), QStringList{});

    // The register: every text as stored, the last record's settings in every record, the
    // filler zero, the next number as read.
    const QByteArray savedBase = dir.read("Base.dat");
    QVERIFY(!dir.holdsExactly("base.dat"));
    QCOMPARE(savedBase.size(), base.size());
    const int lastRecord = 2 * RegisterRecord;
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 22; ++i) {
            const bool setting = i >= FirmField && i != WarrantyField && i != WorksDoneField;
            const int source =
                (setting ? lastRecord : r * RegisterRecord) + RegisterFields[i].offset;
            const int at = r * RegisterRecord + RegisterFields[i].offset;
            const int length = static_cast<unsigned char>(base[source]);
            QVERIFY2(savedBase.mid(at, 1 + length) == base.mid(source, 1 + length),
                     qPrintable(
                         QStringLiteral("record %1, %2").arg(r + 1).arg(RegisterFields[i].holds)));
        }
        QCOMPARE(savedBase.mid(r * RegisterRecord + FillerAt, 2), QByteArray(2, '\0'));
        QCOMPARE(getLE32(savedBase, r * RegisterRecord + NextNumberAt), 1234u);
    }

    // The colour file: byte for byte, the reserved bytes as read.
    QCOMPARE(dir.read("color.dat").toHex(' '), colour.toHex(' '));

    // The font file: each entry's fields and colour as read; the handle means nothing and the
    // bytes after a face are ignored. An empty stored face was applied as the memo's designed
    // "MS Sans Serif", which is the face the memo then has and writes.
    const QByteArray savedFont = dir.read("FONT.DAT");
    QVERIFY(!dir.holdsExactly("font.dat"));
    QCOMPARE(savedFont.size(), 144);
    for (int i = 0; i < 3; ++i) {
        const int at = 44 * i;
        const QByteArray face = i == 2 ? QByteArray("MS Sans Serif") : FontEntries[i].face;
        const QString entry = QStringLiteral("entry %1").arg(i);
        QVERIFY2(
            qint32(getLE32(savedFont, at + 4)) == FontEntries[i].height,
            qPrintable(entry + " height " + QString::number(qint32(getLE32(savedFont, at + 4)))));
        QVERIFY2(quint8(savedFont[at + 8]) == FontEntries[i].pitch, qPrintable(entry + " pitch"));
        QVERIFY2(quint8(savedFont[at + 9]) == FontEntries[i].style, qPrintable(entry + " style"));
        QVERIFY2(quint8(savedFont[at + 10]) == FontEntries[i].charset,
                 qPrintable(entry + " charset"));
        QCOMPARE(savedFont.mid(at + 11, 1 + face.size()), char(face.size()) + face);
        QCOMPARE(getLE32(savedFont, 132 + 4 * i), FontColours[i]);
    }

    // The terms as they were read.
    QCOMPARE(dir.read("garant.dat"), terms);
}

// Issued receipts whose warranties end yesterday, today, tomorrow, on a 28 February after a
// 29 February and at a month's end, as another program stored them: the status bar tells each
// as its row is selected (today is 22.12.2026).
void HandMadeFilesTest::warrantyOfHandMadeReceipts() {
    struct Stored {
        const char *issued, *warranty, *expected;
    };
    const Stored stored[] = {
        {"21.09.2026", "3 месяца", "Гарантия истекла 21.12.2026"},
        {"22.11.2026", "1 месяц", "На гарантии до 22.12.2026, последний день"},
        {"23.12.2025", "1 год", "На гарантии до 23.12.2026, остался 1 день"},
        {"29.02.2024", "3 года", "На гарантии до 28.02.2027, осталось 68 дней"},
        {"31.10.2026", "2 месяца", "На гарантии до 31.12.2026, осталось 9 дней"},
        {"15.11.2026", "45 дней", "На гарантии до 30.12.2026, осталось 8 дней"},
        {"", "", ""},
    };
    QByteArray base;
    quint32 number = 0;
    for (const Stored& receipt : stored) {
        QList<QByteArray> texts = settingsTexts(cp("Фирма"), "", "", "", "");
        texts[0] = QByteArray::number(++number);
        texts[1] = cp("Клиент");
        texts[7] = "01.01.2024";
        texts[9] = receipt.issued;
        texts[10] = "OK";
        texts[WarrantyField] = cp(receipt.warranty);
        base += registerRecord(texts, number + 1);
    }
    WorkDir dir;
    dir.write("base.dat", base);
    RecordingDialogs ui;
    FakeClock clock;
    Program program;
    MainWindow& main = *program.mainWindow;
    QCOMPARE(main.RecordCount, int(std::size(stored)));
    for (int row = int(std::size(stored)); row >= 1; --row) {
        main.grid().selectGridRow(row);
        QCOMPARE(main.statusBar->currentMessage(), QString::fromUtf8(stored[row - 1].expected));
    }
}

QTEST_MAIN(HandMadeFilesTest)
#include "tst_hand_made_files.moc"
