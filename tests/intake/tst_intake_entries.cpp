/*
 * Checks the plain functions behind the intake and issue boxes: which box is refused first, which
 * text goes to which column, and how readiness, issue date and warranty become cell text and are
 * read back. Records or bare strings go in, and the results are compared with literal text, so a
 * change of wording, order or letter case shows up here. Tests that need a valid record start from
 * filled() and alter a few boxes, which leaves those boxes as the cause of a failure. Warranty
 * cells are tested in both directions, because a stored cell has to survive the trip through the
 * boxes.
 */
#include "intake/issue_entries.h"
#include "intake/new_receipt_entries.h"
#include "platform/program_error.h"
#include "register/receipt_columns.h"

#include <QtTest>

using namespace intake;

Q_DECLARE_METATYPE(intake::IntakeBox)

namespace {
// A record that passes firstFailedCheck, with the hand-typed boxes, the kit and the estimate left
// at their defaults. It has to stay valid, because the tests that spoil or lengthen one box rely
// on no other check failing first.
NewReceiptEntries filled() {
    NewReceiptEntries e;
    e.client = QStringLiteral("Петров П.П.");
    e.phone = QStringLiteral("8-900-123");
    e.manufacturerList = QStringLiteral("Nokia");
    e.model = QStringLiteral("3310");
    e.imei = QStringLiteral("35-123456");
    e.faultList = QStringLiteral("вода");
    return e;
}
} // namespace

// Qt Test runs the private slots in turn. A slot ending in _data fills a table for the slot of the
// same name, which then runs once per row and reads its values with QFETCH.
class IntakeEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void listsHoldTheirItemsInOrder();
    void checksFailInOrderAsBoxesAreFilled();
    void handTypedBoxesCountOnlyBesideTheOtherItem();
    void modelMustFitBesideItsManufacturer_data();
    void modelMustFitBesideItsManufacturer();
    void aBlankIsNotEmpty();
    void kitCodes_data();
    void kitCodes();
    void cellsAreWrittenInOrder();
    void composedTextsTakeTheListUnlessOther();
    void readinessMarks_data();
    void readinessMarks();
    void issueDateIsStampedOnce_data();
    void issueDateIsStampedOnce();
    void warrantyCell_data();
    void warrantyCell();
    void warrantyCellFailsOnAnInvalidCount();
    void storedWarrantyGivesTheBoxesBack_data();
    void storedWarrantyGivesTheBoxesBack();
};

void IntakeEntriesTest::listsHoldTheirItemsInOrder() {
    // Position matters as much as spelling, because items are also picked by number: with Nokia as
    // 0, item 3 is Samsung. An entry put in the middle shifts those after it.
    QCOMPARE(manufacturers(),
             QStringList({"Nokia", "Siemens", "SonyEricsson", "Samsung", "Motorola", "Ericsson",
                          "Sony", "Fly", "Sagem", "Panasonic", "Benq-Siemens", "Benq", "LG",
                          "Philips", "другой"}));
    QCOMPARE(faults(),
             QStringList({"не вкл.", "вода", "сеть", "кнопки", "дисплей", "шлейф", "корпус",
                          "зависает", "выключаєтся", "микрофон", "звук динамика",
                          "звук при разговоре", "Не видит SIM", "другое"}));
    // The constant and the list must move together. The other item closes the list at index 13,
    // counted from 0, so a fault added before it needs a new OtherFaultItem.
    QCOMPARE(faults().indexOf(OtherFault), OtherFaultItem);
}

// From every box empty, each step fills the box the previous failure named, so the checks
// show up one after another in their order.
void IntakeEntriesTest::checksFailInOrderAsBoxesAreFilled() {
    NewReceiptEntries e;
    // Both lists stand on their other item, which brings the two hand-typed boxes under check.
    // With a listed item such as Nokia, an empty typed box passes and its step would be missing
    // from the sequence.
    e.manufacturerList = OtherManufacturer;
    e.faultList = OtherFault;
    const QList<QPair<IntakeBox, QString>> expected = {
        {IntakeBox::Client, "Введите Ф.И.О."},
        {IntakeBox::Phone,
         "Введите номер телефона клиента! Если у клиента нет контактного номера телефона, "
         "введите в поле символ \"-\""},
        {IntakeBox::ManufacturerTyped, "Введите производителя телефона"},
        {IntakeBox::Model, "Введите модель телефона"},
        {IntakeBox::Imei, "Введите IMEI"},
        {IntakeBox::FaultTyped, "Введите неисправность"},
    };
    // Pointers into e, in the same order as the expected failures: entry i is the box that failure
    // i names. Filling it changes the record that the next round checks.
    QList<QString*> fill = {&e.client, &e.phone, &e.manufacturerTyped,
                            &e.model,  &e.imei,  &e.faultTyped};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto failed = firstFailedCheck(e);
        // Ends the test when no check failed, before the lines below read through an empty
        // optional. The message shown is the one that should have come up.
        QVERIFY2(failed, qPrintable(expected[i].second));
        QCOMPARE(failed->box, expected[i].first);
        QCOMPARE(failed->message, expected[i].second);
        *fill[i] = QStringLiteral("x");
    }
    // Six boxes holding "x" are enough to pass. The composed model is then "x x", 3 characters,
    // far below the length limit.
    QCOMPARE(firstFailedCheck(e), std::nullopt);
}

void IntakeEntriesTest::handTypedBoxesCountOnlyBesideTheOtherItem() {
    NewReceiptEntries e = filled();
    QVERIFY(!firstFailedCheck(e));
    e.manufacturerList = QStringLiteral("Другой"); // not the item: taken as typed
    // The trailing blank makes this a different text from the other item. The comparison is exact,
    // without trimming, so the empty typed box is not asked for.
    e.faultList = QStringLiteral("другое ");
    QVERIFY(!firstFailedCheck(e));
    e.faultList = OtherFault; // typed or picked, the text decides the check
    QCOMPARE(firstFailedCheck(e)->box, IntakeBox::FaultTyped);
}

void IntakeEntriesTest::modelMustFitBesideItsManufacturer_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("modelLength");
    QTest::addColumn<bool>("fits");
    // The limit covers manufacturer, one blank and model together: "Nokia" is 5, so 5 + 1 + 44 =
    // 50 still fits and a model of 45 does not.
    QTest::newRow("listed, exactly 50") << "Nokia"
                                        << "" << 44 << true;
    QTest::newRow("listed, 51") << "Nokia"
                                << "" << 45 << false;
    // Beside the other item, the typed name is what counts, not the word in the list: 40 + 1 + 9 =
    // 50.
    QTest::newRow("hand-typed, exactly 50") << "другой" << QString(40, 'h') << 9 << true;
    QTest::newRow("hand-typed, 51") << "другой" << QString(40, 'h') << 10 << false;
    // A name typed straight into the list is measured like a listed one: 48 + 1 + 2 = 51, one too
    // many.
    QTest::newRow("typed into the list") << QString(48, 'l') << "" << 2 << false;
}

void IntakeEntriesTest::modelMustFitBesideItsManufacturer() {
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(int, modelLength);
    QFETCH(bool, fits);
    NewReceiptEntries e = filled();
    e.manufacturerList = list;
    e.manufacturerTyped = typed;
    e.model = QString(modelLength, QLatin1Char('m'));
    const auto failed = firstFailedCheck(e);
    QCOMPARE(!failed, fits);
    if (failed) {
        // The model box is named even when a long manufacturer used up the room, as in the row
        // with 48 letters in the list.
        QCOMPARE(failed->box, IntakeBox::Model);
        QCOMPARE(failed->message, modelTooLongMessage());
    }
}

void IntakeEntriesTest::aBlankIsNotEmpty() {
    NewReceiptEntries e = filled();
    // A check refuses an empty text and nothing more: a single blank passes as a name, and "-"
    // passes as a phone, as the phone message itself proposes.
    e.client = QStringLiteral(" ");
    e.phone = QStringLiteral("-");
    QVERIFY(!firstFailedCheck(e));
}

void IntakeEntriesTest::kitCodes_data() {
    QTest::addColumn<bool>("phone");
    QTest::addColumn<bool>("battery");
    QTest::addColumn<bool>("charger");
    QTest::addColumn<QString>("codes");
    QTest::newRow("all") << true << true << true << "ТА;АКБ;Зар";
    QTest::newRow("phone, battery") << true << true << false << "ТА;АКБ";
    QTest::newRow("phone, charger") << true << false << true << "ТА;Зар";
    QTest::newRow("phone") << true << false << false << "ТА";
    // The semicolon belongs to the battery and charger codes, not to the gap between two codes.
    // Without the phone the text therefore starts with one, and that form is what has to be
    // stored.
    QTest::newRow("battery, charger") << false << true << true << ";АКБ;Зар";
    QTest::newRow("battery") << false << true << false << ";АКБ";
    QTest::newRow("charger") << false << false << true << ";Зар";
    QTest::newRow("none") << false << false << false << "";
}

void IntakeEntriesTest::kitCodes() {
    QFETCH(bool, phone);
    QFETCH(bool, battery);
    QFETCH(bool, charger);
    QFETCH(QString, codes);
    // The namespace is spelled out because the test slot has the same name and would hide the
    // function here. The warrantyCell calls need it for the same reason.
    QCOMPARE(intake::kitCodes(phone, battery, charger), codes);
}

void IntakeEntriesTest::cellsAreWrittenInOrder() {
    NewReceiptEntries e = filled();
    e.batteryNo = QStringLiteral("BL-5C");
    e.estimate = QStringLiteral("500");
    const QList<CellText> cells = newReceiptCells(e, 17, QStringLiteral("22.12.2026"));
    QList<int> columns;
    QStringList texts;
    for (const CellText& cell : cells) {
        columns << cell.column;
        texts << cell.text;
    }
    // Order is part of the contract, not just the set of columns. Columns that belong to the
    // issue, such as ColIssued or ColCost, get no cell from a new receipt.
    QCOMPARE(columns,
             QList<int>({ColReceiptNo, ColClient, ColPhone, ColModel, ColImei, ColBatteryNo,
                         ColFault, ColReceived, ColEstimate, ColReady, ColKit}));
    // Two texts come from no box that this test fills: "-" is the readiness mark of a fresh
    // receipt, and "ТА;АКБ" shows that phone and battery are ticked by default and the charger is
    // not.
    QCOMPARE(texts, QStringList({"17", "Петров П.П.", "8-900-123", "Nokia 3310", "35-123456",
                                 "BL-5C", "вода", "22.12.2026", "500", "-", "ТА;АКБ"}));
}

void IntakeEntriesTest::composedTextsTakeTheListUnlessOther() {
    QCOMPARE(composedManufacturer("Nokia", "Vertu"), QStringLiteral("Nokia"));
    QCOMPARE(composedManufacturer("другой", "Vertu"), QStringLiteral("Vertu"));
    // A text typed into the list that is not the other item is taken as it stands, and the empty
    // typed box does not matter.
    QCOMPARE(composedManufacturer("Vertu", ""), QStringLiteral("Vertu"));
    QCOMPARE(composedFault("вода", "разбит"), QStringLiteral("вода"));
    QCOMPARE(composedFault("другое", "разбит"), QStringLiteral("разбит"));
    NewReceiptEntries e = filled();
    e.manufacturerList = OtherManufacturer;
    e.manufacturerTyped = QStringLiteral("Vertu");
    // Index 3 is the ColModel cell in the order checked by cellsAreWrittenInOrder.
    QCOMPARE(newReceiptCells(e, 1, {})[3].text, QStringLiteral("Vertu 3310"));
}

void IntakeEntriesTest::readinessMarks_data() {
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("readiness");
    QTest::newRow("-") << "-" << int(Readiness::Clear);
    QTest::newRow("OK") << "OK" << int(Readiness::Ready);
    QTest::newRow("X") << "X" << int(Readiness::NoRepair);
    QTest::newRow("empty") << "" << int(Readiness::AsTheyWere);
    // Marks are matched by exact case, so "ok" is an unknown mark and not Ready.
    QTest::newRow("ok") << "ok" << int(Readiness::AsTheyWere);
    QTest::newRow("x") << "x" << int(Readiness::AsTheyWere);
}

void IntakeEntriesTest::readinessMarks() {
    QFETCH(QString, mark);
    QFETCH(int, readiness);
    QCOMPARE(int(readinessOfMark(mark)), readiness);
    // The way back is tested for the three known marks. Several texts lead to AsTheyWere, so no
    // single mark could be expected from it. Clear gives false for both arguments and comes back
    // as "-".
    if (readiness != int(Readiness::AsTheyWere))
        QCOMPARE(readinessMark(readiness == int(Readiness::Ready),
                               readiness == int(Readiness::NoRepair)),
                 mark);
}

void IntakeEntriesTest::issueDateIsStampedOnce_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::newRow("newly issued") << true << ""
                                  << "22.12.2026";
    // A stored date wins over today's, so saving an issued receipt again on a later day keeps
    // 30.11.2026.
    QTest::newRow("issued earlier, stays ticked") << true << "30.11.2026"
                                                  << "30.11.2026";
    QTest::newRow("tick cleared") << false << "30.11.2026"
                                  << "";
    QTest::newRow("never issued") << false << ""
                                  << "";
}

void IntakeEntriesTest::issueDateIsStampedOnce() {
    QFETCH(bool, ticked);
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QCOMPARE(issuedCell(ticked, stored, QStringLiteral("22.12.2026")), written);
}

void IntakeEntriesTest::warrantyCell_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("cell");
    // The item number says which unit applies: 0 days, 1 months, 2 years, 3 no warranty, and -1 a
    // text typed by hand that is not in the list.
    QTest::newRow("12 months") << true << "12" << 1 << "месяцев"
                               << "12 месяцев";
    QTest::newRow("no warranty") << true << "12" << 3 << "<без гарантии>"
                                 << "";
    QTest::newRow("not issued") << false << "12" << 1 << "месяцев"
                                << "";
    // An empty count gives an empty cell without an error, even though a unit is chosen.
    QTest::newRow("empty count") << true << "" << 0 << "дней"
                                 << "";
    // The typed word is dropped, but the blank after the count stays, so the cell is "2 " and not
    // "2".
    QTest::newRow("typed unit") << true << "2" << -1 << "недели"
                                << "2 ";
    QTest::newRow("45 days") << true << "45" << 0 << "дней"
                             << "45 дней";
    // The count is written as typed, leading zeros included. The number is needed just to choose
    // the form of the unit word.
    QTest::newRow("007 days") << true << "007" << 0 << "дней"
                              << "007 дней";
}

void IntakeEntriesTest::warrantyCell() {
    QFETCH(bool, ticked);
    QFETCH(QString, count);
    QFETCH(int, item);
    QFETCH(QString, unit);
    QFETCH(QString, cell);
    QCOMPARE(intake::warrantyCell(ticked, count, item, unit), cell);
}

void IntakeEntriesTest::warrantyCellFailsOnAnInvalidCount() {
    // The count has to be converted to choose the word form, and 99999999999 is far above
    // 2147483647, the top of a 32-bit int.
    QVERIFY_THROWS_EXCEPTION(ProgramError, intake::warrantyCell(true, "99999999999", 0, "дней"));
    // Without a warranty the count is never converted.
    QCOMPARE(intake::warrantyCell(true, "99999999999", 3, "<без гарантии>"), QString());
    // Item -1, a unit typed by hand, still counts as a warranty. Item 3 or a cleared issue tick
    // does not.
    QVERIFY(warrantyGiven(true, -1));
    QVERIFY(!warrantyGiven(true, 3));
    QVERIFY(!warrantyGiven(false, 0));
}

void IntakeEntriesTest::storedWarrantyGivesTheBoxesBack_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("unit");
    QTest::newRow("empty") << ""
                           << "" << 3 << "<без гарантии>";
    // Each word form leads back to its unit, shown in the list's own form: "1 день" and "3 дня"
    // both give item 0 with "дней".
    QTest::newRow("1 day") << "1 день"
                           << "1" << 0 << "дней";
    QTest::newRow("3 days") << "3 дня"
                            << "3" << 0 << "дней";
    QTest::newRow("14 days") << "14 дней"
                             << "14" << 0 << "дней";
    QTest::newRow("1 month") << "1 месяц"
                             << "1" << 1 << "месяцев";
    QTest::newRow("06 months") << "06 месяцев"
                               << "06" << 1 << "месяцев";
    QTest::newRow("2 years") << "2 года"
                             << "2" << 2 << "лет";
    QTest::newRow("1 year") << "1 год"
                            << "1" << 2 << "лет";
    QTest::newRow("typed unit") << "2 недели"
                                << "2" << -1 << "недели";
    // The blank with nothing after it is what warrantyCell leaves for a typed unit. Read back it
    // gives 45, item -1 and no word, and those boxes write "45 " again.
    QTest::newRow("no word") << "45 "
                             << "45" << -1 << "";
    // Without a blank the whole text is the count. Writing it back would add a blank, so the round
    // trip below leaves this row out.
    QTest::newRow("no blank") << "12"
                              << "12" << -1 << "";
}

void IntakeEntriesTest::storedWarrantyGivesTheBoxesBack() {
    QFETCH(QString, cell);
    QFETCH(QString, count);
    QFETCH(int, item);
    QFETCH(QString, unit);
    const StoredWarranty own = storedWarranty(cell);
    QCOMPARE(own.count, count);
    QCOMPARE(own.unitItem, item);
    QCOMPARE(own.unitText, unit);
    // What "OK" would write back from these boxes is the cell itself, whenever "OK" could
    // have written that cell (a typed unit never leaves a word behind it).
    if (cell.contains(QLatin1Char(' ')) && (own.unitItem >= 0 || own.unitText.isEmpty()))
        QCOMPARE(intake::warrantyCell(true, own.count, own.unitItem, own.unitText), cell);
}

// A core application is enough, since these tests open no windows.
QTEST_GUILESS_MAIN(IntakeEntriesTest)
#include "tst_intake_entries.moc"
