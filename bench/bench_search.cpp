// The main window's searches over 100 000 receipts, beside a plain loop comparing the same
// prefixes: each search should stay under 16 ms and within twice the plain loop. And the
// grid over the same register: a scroll step paints only the rows it shows.
#include "bench/bench_support.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "register/receipt_table.h"
#include "register/search.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

namespace {
constexpr int ReceiptCount = 100000;

QString clientOf(int row) {
    return QStringLiteral("Клиент %1 Иванович").arg(row, 6, 10, QChar('0'));
}

void fillRegister(ReceiptTable& table) {
    for (int row = 1; row <= ReceiptCount; ++row) {
        table.setCell(ColReceiptNo, row, QString::number(row));
        table.setCell(ColClient, row, clientOf(row));
        table.setCell(ColReady, row, row % 3 == 0 ? QStringLiteral("OK") : QStringLiteral("-"));
    }
    table.setShownRowCount(ReceiptCount + 1);
}

} // namespace

class SearchBench : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void incrementalSearch_data();
    void incrementalSearch();
    void plainLoop_data() { incrementalSearch_data(); }
    void plainLoop();
    void contiguousLoop_data() { incrementalSearch_data(); }
    void contiguousLoop();
    void nextFromTheMiddle_data() { incrementalSearch_data(); }
    void nextFromTheMiddle();
    void windowSearchMatchingTheLastRow();
    void gridScrollStep();
    void deleteTheFirstReceipt();

private:
    QTemporaryDir m_dir;
    bench::SilentDialogs m_ui; // the start-up finds no register file here
    ReceiptTable m_table;
    std::vector<QString> m_clients; // the same texts, for the plain loop
};

void SearchBench::initTestCase() {
    QDir::setCurrent(m_dir.path());
    setDialogs(&m_ui);
    fillRegister(m_table);
    m_clients.reserve(ReceiptCount);
    for (int row = 1; row <= ReceiptCount; ++row)
        m_clients.push_back(clientOf(row));
}

void SearchBench::incrementalSearch_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("matching the last row") << clientOf(ReceiptCount);
    QTest::newRow("matching none") << QStringLiteral("Клиент 2");
}

void SearchBench::incrementalSearch() {
    QFETCH(QString, text);
    int found = -1;
    QBENCHMARK {
        found = findPrefixRow(m_table, ColClient, text, 1, ReceiptCount);
    }
    QCOMPARE(found, text == clientOf(ReceiptCount) ? ReceiptCount : 0);
}

// The least a search must do: read the cell of every row and compare its start.
void SearchBench::plainLoop() {
    QFETCH(QString, text);
    int found = -1;
    QBENCHMARK {
        found = 0;
        for (int row = 1; row <= ReceiptCount; ++row)
            if (m_table.cell(ColClient, row).startsWith(text)) {
                found = row;
                break;
            }
    }
    QCOMPARE(found, text == clientOf(ReceiptCount) ? ReceiptCount : 0);
}

// The same comparison over a plain contiguous list of the texts, for scale: what no cell
// store with 17 columns a row can reach.
void SearchBench::contiguousLoop() {
    QFETCH(QString, text);
    int found = -1;
    QBENCHMARK {
        found = 0;
        for (size_t i = 0; i < m_clients.size(); ++i)
            if (m_clients[i].startsWith(text)) {
                found = int(i) + 1;
                break;
            }
    }
    QCOMPARE(found, text == clientOf(ReceiptCount) ? ReceiptCount : 0);
}

void SearchBench::nextFromTheMiddle() {
    QFETCH(QString, text);
    int found = -1;
    QBENCHMARK {
        found = findPrefixRow(m_table, ColClient, text, ReceiptCount / 2, ReceiptCount);
    }
    QCOMPARE(found, text == clientOf(ReceiptCount) ? ReceiptCount : 0);
}

void SearchBench::windowSearchMatchingTheLastRow() {
    // The whole incremental search of the window: the search, the selection moving to the
    // last row, the grid scrolling to it and CurrentRow following.
    MainWindow form;
    fillRegister(form.table());
    form.RecordCount = ReceiptCount;
    form.searchFieldBox->setCurrentIndex(1);
    form.show();
    int round = 0;
    QBENCHMARK {
        // Alternate the last two rows, so that every round really moves the selection.
        const int target = ReceiptCount - (round++ % 2);
        const QSignalBlocker quiet(form.searchEdit);
        form.searchEdit->setText(clientOf(target));
        form.searchAsTyped();
    }
    QVERIFY(form.CurrentRow >= ReceiptCount - 1);
    form.close();
}

void SearchBench::gridScrollStep() {
    MainWindow form;
    fillRegister(form.table());
    form.RecordCount = ReceiptCount;
    form.show();
    ReceiptGrid& grid = form.grid();
    QScrollBar* bar = grid.verticalScrollBar();
    int step = 0;
    QBENCHMARK {
        bar->setValue((step++ * 37) % bar->maximum());
        const QPixmap shown = grid.viewport()->grab(); // paints the rows in view
        Q_UNUSED(shown);
    }
    form.close();
}

// Not a goal, a figure: the delete command moves every row below up, cell by cell.
void SearchBench::deleteTheFirstReceipt() {
    MainWindow form;
    fillRegister(form.table());
    form.RecordCount = ReceiptCount;
    form.show();
    QBENCHMARK_ONCE {
        form.CurrentRow = 1;
        struct Yes final : bench::SilentDialogs {
            bool confirm(const QString&) override { return true; }
        } yes;
        setDialogs(&yes);
        form.deleteSelectedReceipt();
        setDialogs(&m_ui);
    }
    QCOMPARE(form.RecordCount, ReceiptCount - 1);
    form.close();
}

QTEST_MAIN(SearchBench)
#include "bench_search.moc"
