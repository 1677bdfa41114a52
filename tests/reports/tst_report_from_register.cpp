// The report run through the real program on a register file written byte by byte here,
// without the program's own codec, and checked against sums computed here.
#include "app/program.h"
#include "register/main_window.h"
#include "reports/report_window.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

namespace {
// The last field written starts at 1124 and takes four bytes, which ends the record at 1128.
constexpr int RecordSize = 1128;

// Only what this test writes: ASCII, digits and lower-case Cyrillic without "ё".
QByteArray cp1251(const QString& text) {
    QByteArray bytes;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            bytes.append(char(u));
        else if (u >= u'а' && u <= u'я')
            bytes.append(char(0xE0 + (u - u'а')));
        else
            bytes.append('?');
    }
    return bytes;
}

// A text field is 51 bytes: one for the length, then up to 50 of text. Cutting at 50 keeps a long
// text out of the next field.
void putText(QByteArray& record, int offset, const QString& text) {
    const QByteArray bytes = cp1251(text).left(50);
    record[offset] = char(bytes.size());
    // Replaces as many bytes as it puts in, so the record keeps its size and the later offsets
    // stay true.
    record.replace(offset + 1, bytes.size(), bytes);
}

struct Receipt {
    QString issued, cost, charged;
};

// Text columns lie one after another, so column n starts at n * 51; the column numbers are written
// out here on purpose, apart from the program's own.
QByteArray registerFile(const QList<Receipt>& receipts, const QString& currency) {
    QByteArray file;
    for (int i = 0; i < receipts.size(); ++i) {
        // Fields left untouched stay zero, which reads as a length of 0, an empty text.
        QByteArray record(RecordSize, '\0');
        putText(record, 0, QString::number(i + 1)); // ColReceiptNo
        putText(record, 7 * 51, QStringLiteral("01.01.2012"));
        putText(record, 9 * 51, receipts[i].issued);
        putText(record, 12 * 51, receipts[i].cost);
        putText(record, 13 * 51, receipts[i].charged);
        putText(record, 1071, currency);
        // Each record carries the number of receipts plus one, low byte first: 403 for the 402
        // receipts here. The test checks that the program arrives at 402.
        qToLittleEndian<qint32>(receipts.size() + 1, record.data() + 1124);
        file += record;
    }
    return file;
}

QList<Receipt> someReceipts() {
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    QRandomGenerator random(4011);
    // Two on one day, so the day run has something to find.
    QList<Receipt> receipts = {{"11.07.2024", "1200", "3000"}, {"11.07.2024", "", "500"}};
    for (int i = 0; i < 400; ++i) {
        // Days stop at 28 so that the date is valid in any month, February included.
        const QDate date(2024 + random.bounded(3), 1 + random.bounded(12), 1 + random.bounded(28));
        // About one receipt in six has no issue date, and about one money cell in five is empty,
        // so both cases turn up in the sums.
        const bool issued = random.bounded(6) != 0;
        receipts.append({issued ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                         random.bounded(5) ? QString::number(random.bounded(4000)) : QString(),
                         random.bounded(5) ? QString::number(random.bounded(9000)) : QString()});
    }
    return receipts;
}
} // namespace

class ReportFromRegisterTest : public QObject {
    Q_OBJECT
private slots:
    void runsOnALoadedRegister_data();
    void runsOnALoadedRegister();
};

void ReportFromRegisterTest::runsOnALoadedRegister_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::newRow("year") << "--"
                          << "--"
                          << "2025";
    QTest::newRow("month") << "--"
                           << "03"
                           << "2026";
    QTest::newRow("day") << "11"
                         << "07"
                         << "2024";
}

void ReportFromRegisterTest::runsOnALoadedRegister() {
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    const QList<Receipt> receipts = someReceipts();
    WorkDir dir;
    // The file has to be in the working directory before Program is built, as the register is
    // already expected to be loaded right after that.
    dir.write(QStringLiteral("base.dat"), registerFile(receipts, QStringLiteral("руб.")));
    RecordingDialogs ui;
    FakeClock clock(QDateTime(QDate(2026, 12, 22), QTime(9, 0)));
    Program program;
    program.mainWindow->tickClock();
    QCOMPARE(program.mainWindow->RecordCount, receipts.size());

    // Expected, straight from the receipts written above.
    const QString wanted = month == "--" ? year
                           : day == "--" ? month + '.' + year
                                         : day + '.' + month + '.' + year;
    int count = 0;
    qint64 cost = 0, charged = 0;
    for (const Receipt& r : receipts) {
        // Cuts the date to the same length as the wanted text: of "11.07.2024", mid(6) leaves
        // "2024" and mid(3) leaves "07.2024".
        const QString part = month == "--" ? r.issued.mid(6)
                             : day == "--" ? r.issued.mid(3)
                                           : r.issued;
        if (r.issued.isEmpty() || part != wanted)
            continue;
        ++count;
        // An empty cell gives 0 from toInt(), which is how the report is expected to count it.
        cost += r.cost.toInt();
        charged += r.charged.toInt();
    }
    // Keeps the test from passing on an empty period, where all figures would agree at zero.
    QVERIFY(count > 0);

    QStringList shown;
    // Has to be in place before the action is triggered, since it runs while the report is open
    // and fills shown.
    ui.onModal = [&](QDialog& dialog) {
        ReportWindow& form = *program.reportWindow;
        form.dayBox->setEditText(day);
        form.monthBox->setEditText(month);
        form.yearBox->setEditText(year);
        QTest::mouseClick(form.showButton, Qt::LeftButton);
        shown = QStringList{form.countValueLabel->text(), form.costValueLabel->text(),
                            form.chargedValueLabel->text(), form.totalValueLabel->text()};
        dialog.reject();
        return dialog.result();
    };
    program.mainWindow->reportAction->trigger();
    QCOMPARE(shown,
             (QStringList{QStringLiteral("%1 шт.").arg(count), QStringLiteral("%1 руб.").arg(cost),
                          QStringLiteral("%1 руб.").arg(charged),
                          QStringLiteral("%1 руб.").arg(charged - cost)}));
    QVERIFY(ui.errors().isEmpty());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

QTEST_MAIN(ReportFromRegisterTest)
#include "tst_report_from_register.moc"
