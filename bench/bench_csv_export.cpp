// The CSV export of a register of 100 000 receipts, every column filled (the sample receipts
// the proof tests use): the rows taken from the table and the file's bytes made, in both
// encodings (the atomic write itself is what bench_register measures).
#include "bench/bench_support.h"
#include "register/receipt_table.h"
#include "reports/csv_export.h"
#include "tests/proof/sample_receipts.h"

#include <QtTest>

namespace {
constexpr int ReceiptCount = 100000;
} // namespace

class CsvExportBench : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        for (int row = 1; row <= ReceiptCount; ++row)
            m_table.setRowCells(row, sample::receipt(row));
    }
    void document_data();
    void document();

private:
    ReceiptTable m_table;
};

void CsvExportBench::document_data() {
    QTest::addColumn<int>("encoding");
    QTest::newRow("UTF-8") << int(CsvEncoding::Utf8);
    QTest::newRow("Windows-1251") << int(CsvEncoding::Windows1251);
}

void CsvExportBench::document() {
    QFETCH(int, encoding);
    QByteArray bytes;
    QBENCHMARK {
        bytes = csvDocument(receiptRows(m_table, ReceiptCount), CsvEncoding(encoding));
    }
    QVERIFY(bytes.count("\r\n") == ReceiptCount + 1);
    qInfo("%.1f MiB", bytes.size() / 1048576.0);
}

QTEST_GUILESS_MAIN(CsvExportBench)
#include "bench_csv_export.moc"
