// The register is read and written a block of records at a time: registers whose size falls
// on, just before and just after a block's end must read and save as record by record.
#include "register/main_window.h"
#include "register/register_file.h"

#include "tests/proof/sample_register.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QBuffer>
#include <QtTest>

namespace {
// Around the read blocks (58 records) and the write blocks (232 records).
void addSizes() {
    QTest::addColumn<int>("receipts");
    for (int receipts : {1, 57, 58, 59, 116, 231, 232, 233, 465})
        QTest::addRow("%d", receipts) << receipts;
}
} // namespace

class RegisterBlocksTest : public QObject {
    Q_OBJECT
private slots:
    void everyRecordIsReadOnceInOrder_data();
    void everyRecordIsReadOnceInOrder();
    void cellsReadAsTheirRecords_data() { addSizes(); }
    void cellsReadAsTheirRecords();
    void saveWritesEveryRowAsItsRecord_data() { addSizes(); }
    void saveWritesEveryRowAsItsRecord();
    void loadThenSaveGivesTheSameBytes_data() { addSizes(); }
    void loadThenSaveGivesTheSameBytes();
};

void RegisterBlocksTest::everyRecordIsReadOnceInOrder_data() {
    QTest::addColumn<int>("receipts");
    QTest::addColumn<int>("tail"); // bytes of a last record cut short
    for (int receipts : {57, 58, 59, 116, 117})
        for (int tail : {0, 1, 564, 1127})
            QTest::addRow("%d+%d", receipts, tail) << receipts << tail;
}

void RegisterBlocksTest::everyRecordIsReadOnceInOrder() {
    QFETCH(int, receipts);
    QFETCH(int, tail);
    QByteArray bytes = sample::registerBytes(receipts + 1);
    bytes.truncate(qsizetype(receipts) * registerfile::RecordSize + tail);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<ReceiptRecord> read;
    const bool whole = readRegister(buffer, [&](const ReceiptRecord& r) { read.append(r); });
    QCOMPARE(whole, tail == 0);
    QCOMPARE(read.size(), receipts);
    for (int row = 1; row <= receipts; ++row)
        QCOMPARE(read[row - 1].cells, sample::receipt(row));
}

void RegisterBlocksTest::cellsReadAsTheirRecords() {
    // The texts shared with the record before must be those of the record before, also where
    // the two records lie in different blocks.
    QFETCH(int, receipts);
    QByteArray bytes = sample::registerBytes(receipts);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    int row = 0;
    bool allSame = true;
    RegisterSettings last;
    QVERIFY(readRegisterCells(
        buffer, [&](const RecordCells& cells) { allSame &= cells == sample::receipt(++row); },
        last));
    QCOMPARE(row, receipts);
    QVERIFY(allSame);
    QCOMPARE(last, sample::settings(receipts));
}

void RegisterBlocksTest::saveWritesEveryRowAsItsRecord() {
    QFETCH(int, receipts);
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow form;
    sample::fill(form, receipts);
    const QStringList atStart = ui.messages(); // the start with no files says so
    form.saveRegister();
    QCOMPARE(ui.messages(), atStart);
    QCOMPARE(dir.read(QStringLiteral("base.dat")), sample::registerBytes(receipts));
}

void RegisterBlocksTest::loadThenSaveGivesTheSameBytes() {
    QFETCH(int, receipts);
    WorkDir dir;
    RecordingDialogs ui;
    const QByteArray bytes = sample::registerBytes(receipts);
    dir.write(QStringLiteral("base.dat"), bytes);
    MainWindow form;
    QVERIFY(sample::holds(form, receipts));
    form.saveRegister();
    QCOMPARE(ui.messages(), QStringList());
    QCOMPARE(dir.read(QStringLiteral("base.dat")), bytes);
}

QTEST_MAIN(RegisterBlocksTest)
#include "tst_register_blocks.moc"
