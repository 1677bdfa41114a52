// The status bar under the grid, read through the real window: the warranty of the current
// receipt as the row, the cells, the search and the date change, and the menu's hints.
#include "tests/register/main_window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

class MainWindowStatusTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void statusOfTheSelectedReceipt_data();
    void statusOfTheSelectedReceipt();
    void followsIssuingEditingAndDeleting();
    void changesAtMidnight();
    void searchTellsAtOnce_data();
    void searchTellsAtOnce();
    void menuHintShowsWhileItsItemIsHighlighted();

private:
    // Today is 22.12.2026 (the fixture's clock). Each receipt names its warranty's end.
    static void fill(MainWindowFixture& f);
};

namespace {
QString shown(const MainWindowFixture& f) {
    return f.form->statusBar->currentMessage();
}

// What a screen reader hears of the status bar.
QString heard(const MainWindowFixture& f) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f.form->statusBar);
    return bar ? bar->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

struct Receipt {
    QString client, phone, imei, issued, warranty;
};

const QList<Receipt>& receipts() {
    static const QList<Receipt> all = {
        {"Иванов", "89001112233", "351111", "22.03.2026", "9 месяцев"}, // ends today
        {"Петров", "89002223344", "352222", "21.12.2025", "1 год"},     // ended yesterday
        {"Сидоров", "89003334455", "353333", "23.11.2026", "1 месяц"},  // ends tomorrow
        {"Орлов", "89004445566", "354444", "", ""},                     // not issued
        {"Зайцев", "89005556677", "355555", "29.02.2024", "3 года"},    // 28.02.2027
        {"Волков", "89006667788", "356666", "22.12.2026", "30 "},       // no unit: no end
        {"Белов", "89007778899", "357777", "31.10.2026", "2 месяца"},   // 31.12.2026
    };
    return all;
}
} // namespace

void MainWindowStatusTest::cleanup() {
    QVERIFY(MainWindowFixture::noWindowLeftOpen());
}

void MainWindowStatusTest::fill(MainWindowFixture& f) {
    for (const Receipt& r : receipts()) {
        f.addReceipt(r.client, QStringLiteral("OK"), r.issued);
        const int row = f.form->RecordCount;
        f.form->setCell(ColPhone, row, r.phone);
        f.form->setCell(ColImei, row, r.imei);
        f.form->setCell(ColWarranty, row, r.warranty);
    }
}

void MainWindowStatusTest::statusOfTheSelectedReceipt_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ends today") << 1 << "На гарантии до 22.12.2026, последний день";
    QTest::newRow("ended yesterday") << 2 << "Гарантия истекла 21.12.2026";
    QTest::newRow("ends tomorrow") << 3 << "На гарантии до 23.12.2026, остался 1 день";
    QTest::newRow("not issued") << 4 << "";
    QTest::newRow("29.02 plus 3 years") << 5 << "На гарантии до 28.02.2027, осталось 68 дней";
    QTest::newRow("a period without a unit") << 6 << "";
    QTest::newRow("month end") << 7 << "На гарантии до 31.12.2026, осталось 9 дней";
}

void MainWindowStatusTest::statusOfTheSelectedReceipt() {
    QFETCH(int, row);
    QFETCH(QString, expected);
    MainWindowFixture f;
    fill(f);
    // Start from another row, so that every row is reached by a move of the selection.
    f.form->grid().selectGridRow(row == 4 ? 1 : 4);
    f.form->grid().selectGridRow(row);
    QCOMPARE(f.form->CurrentRow, row);
    QCOMPARE(shown(f), expected);
    QCOMPARE(heard(f), expected);
}

void MainWindowStatusTest::followsIssuingEditingAndDeleting() {
    MainWindowFixture f;
    fill(f);
    f.form->grid().selectGridRow(4);
    QCOMPARE(shown(f), QString());
    // Issued today with three months, as the edit and issue dialog writes the row.
    f.form->setCell(ColWarranty, 4, QStringLiteral("3 месяца"));
    f.form->setCell(ColIssued, 4, QStringLiteral("22.12.2026"));
    QCOMPARE(shown(f), QStringLiteral("На гарантии до 22.03.2027, осталось 90 дней"));
    // The period corrected to one year.
    f.form->setCell(ColWarranty, 4, QStringLiteral("1 год"));
    QCOMPARE(shown(f), QStringLiteral("На гарантии до 22.12.2027, осталось 365 дней"));
    // A change in another row leaves the word on the current one.
    f.form->setCell(ColWarranty, 5, QString());
    QCOMPARE(shown(f), QStringLiteral("На гарантии до 22.12.2027, осталось 365 дней"));
    // "Телефон выдан" cleared: the issue date and the period go.
    f.form->setCell(ColWarranty, 4, QString());
    f.form->setCell(ColIssued, 4, QString());
    QCOMPARE(shown(f), QString());

    // Deleting row 1 brings the receipt that ended yesterday up under the selection.
    f.form->grid().selectGridRow(1);
    QCOMPARE(shown(f), QStringLiteral("На гарантии до 22.12.2026, последний день"));
    f.ui.confirmAnswers << true;
    f.form->deleteSelectedReceipt();
    QCOMPARE(f.form->cell(ColClient, 1), QStringLiteral("Петров"));
    QCOMPARE(shown(f), QStringLiteral("Гарантия истекла 21.12.2026"));
}

void MainWindowStatusTest::changesAtMidnight() {
    MainWindowFixture f;
    fill(f);
    f.form->grid().selectGridRow(1); // ends on 22.12.2026
    f.clock.set(QDateTime(QDate(2026, 12, 22), QTime(23, 59, 59)));
    QTRY_COMPARE(f.form->TodayText, QStringLiteral("22.12.2026"));
    QCOMPARE(shown(f), QStringLiteral("На гарантии до 22.12.2026, последний день"));
    // The clock's own tick finds the new day; nothing else happens in the window.
    f.clock.set(QDateTime(QDate(2026, 12, 23), QTime(0, 0, 0)));
    QTRY_COMPARE(shown(f), QStringLiteral("Гарантия истекла 22.12.2026"));
    QCOMPARE(f.form->TodayText, QStringLiteral("23.12.2026"));
    QCOMPARE(heard(f), QStringLiteral("Гарантия истекла 22.12.2026"));
}

void MainWindowStatusTest::searchTellsAtOnce_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("IMEI, under warranty") << 4 << "353"
                                          << "На гарантии до 23.12.2026, остался 1 день";
    QTest::newRow("IMEI, expired") << 4 << "3522"
                                   << "Гарантия истекла 21.12.2026";
    QTest::newRow("telephone") << 2 << "89005"
                               << "На гарантии до 28.02.2027, осталось 68 дней";
    QTest::newRow("client, not issued") << 1 << "Орл"
                                        << "";
    QTest::newRow("client, last day") << 1 << "Иван"
                                      << "На гарантии до 22.12.2026, последний день";
}

void MainWindowStatusTest::searchTellsAtOnce() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    MainWindowFixture f;
    fill(f);
    f.form->grid().selectGridRow(6); // a receipt whose status is empty
    f.form->searchFieldBox->setCurrentIndex(field);
    f.ui.calls.clear();
    MainWindowFixture::type(f.form->searchEdit, text);
    QCOMPARE(f.ui.calls, QStringList());
    QCOMPARE(shown(f), expected);
}

void MainWindowStatusTest::menuHintShowsWhileItsItemIsHighlighted() {
    MainWindowFixture f;
    fill(f);
    f.form->grid().selectGridRow(3);
    const QString warranty = QStringLiteral("На гарантии до 23.12.2026, остался 1 день");
    QVERIFY(f.showActive());
    QCOMPARE(shown(f), warranty);
    QMenuBar* bar = f.form->menuBar();
    const auto moveOnto = [bar](QAction* item) {
        const QPoint at = bar->actionGeometry(item).center();
        QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    };
    moveOnto(f.form->aboutAction);
    QTRY_COMPARE(shown(f), QStringLiteral("Показать информация о разработчике"));
    QCOMPARE(heard(f), QStringLiteral("Показать информация о разработчике"));
    // The row moves while the hint shows: the hint stays, and the new row's word follows it.
    f.form->grid().selectGridRow(2);
    QCOMPARE(shown(f), QStringLiteral("Показать информация о разработчике"));
    // An item without a hint puts the warranty's word back.
    moveOnto(f.form->exitAction);
    QTRY_COMPARE(shown(f), QStringLiteral("Гарантия истекла 21.12.2026"));
    f.form->close();
}

QTEST_MAIN(MainWindowStatusTest)
#include "tst_main_window_status.moc"
