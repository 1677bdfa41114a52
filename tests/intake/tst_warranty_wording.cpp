/*
 * Checks how a warranty count and its unit become Russian text and how a word leads back to its
 * unit. Table-driven slots feed one row at a time to WarrantyWord or WarrantyPeriodText: the first
 * gives the bare word form, the second puts the count in front of it. Invalid counts run inside
 * guarded, with RecordingDialogs collecting what is reported. The last slot goes the other way,
 * from a word form to the entry of warrantyUnits it belongs to.
 */
#include "intake/warranty_wording.h"
#include "platform/program_error.h"
#include "tests/support/recording_dialogs.h"

#include <QtTest>

class WarrantyWordingTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: the data slot runs first,
    // then the test slot runs once for each row. Renaming one without the other breaks the pair.
    void wordFollowsThePluralRule_data();
    void wordFollowsThePluralRule();
    void otherUnitsGiveNoWord_data();
    void otherUnitsGiveNoWord();
    void periodTextKeepsTheCountAsTyped_data();
    void periodTextKeepsTheCountAsTyped();
    void periodTextFailsOnAnInvalidCount_data();
    void periodTextFailsOnAnInvalidCount();
    void unitOfEachWordForm();
};

void WarrantyWordingTest::wordFollowsThePluralRule_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("years");
    // The columns are declared as QString, so the literals are converted here; a streamed value
    // must have exactly its column's type. The count doubles as the row name, which is how a
    // failure shows the number concerned.
    auto row = [](int n, const char* d, const char* m, const char* y) {
        QTest::addRow("%d", n) << n << QString::fromUtf8(d) << QString::fromUtf8(m)
                               << QString::fromUtf8(y);
    };
    row(0, "дней", "месяцев", "лет");
    row(1, "день", "месяц", "год");
    row(2, "дня", "месяца", "года");
    row(4, "дня", "месяца", "года");
    row(5, "дней", "месяцев", "лет");
    // 11 to 14 take the plural form although 11 ends in 1 and 12 to 14 end in 2 to 4, so the last
    // two digits are decided before the last one. 111 has 11 as its last two digits and gives
    // "дней", while 101 has 01 and gives "день".
    row(11, "дней", "месяцев", "лет");
    row(12, "дней", "месяцев", "лет");
    row(14, "дней", "месяцев", "лет");
    row(21, "день", "месяц", "год");
    row(22, "дня", "месяца", "года");
    row(25, "дней", "месяцев", "лет");
    row(30, "дней", "месяцев", "лет");
    row(31, "день", "месяц", "год");
    row(45, "дней", "месяцев", "лет");
    row(101, "день", "месяц", "год");
    row(111, "дней", "месяцев", "лет");
    row(112, "дней", "месяцев", "лет");
    row(122, "дня", "месяца", "года");
    row(2147483647, "дней", "месяцев", "лет");
    // The sign plays no part in the choice: -1 reads like 1 and -22 like 22.
    row(-1, "день", "месяц", "год");
    row(-22, "дня", "месяца", "года");
    // Written as a subtraction because 2147483648 does not fit an int literal. The magnitude does
    // not fit an int either, so negating the count before taking its remainder would overflow. It
    // ends in 48, hence the plural form.
    row(-2147483647 - 1, "дней", "месяцев", "лет");
}

void WarrantyWordingTest::wordFollowsThePluralRule() {
    QFETCH(int, count);
    QFETCH(QString, days);
    QFETCH(QString, months);
    QFETCH(QString, years);
    // The unit is passed as its plural form, the spelling used in the unit list, and selects which
    // set of three forms the count is applied to.
    QCOMPARE(WarrantyWord(count, QStringLiteral("дней")), days);
    QCOMPARE(WarrantyWord(count, QStringLiteral("месяцев")), months);
    QCOMPARE(WarrantyWord(count, QStringLiteral("лет")), years);
}

void WarrantyWordingTest::otherUnitsGiveNoWord_data() {
    QTest::addColumn<QString>("unit");
    QTest::newRow("no warranty") << "<без гарантии>";
    QTest::newRow("empty") << "";
    // Units are matched exactly: a different first letter, a trailing blank or the singular form
    // is already another unit and gives no word.
    QTest::newRow("other case") << "Дней";
    QTest::newRow("trailing blank") << "лет ";
    QTest::newRow("singular typed") << "день";
    QTest::newRow("typed word") << "недель";
}

void WarrantyWordingTest::otherUnitsGiveNoWord() {
    QFETCH(QString, unit);
    // These counts reach the three plural classes (1 and 21, 2, 0 and 5), so an unknown unit has
    // to stay without a word in each. QCOMPARE treats a null and an empty QString as equal here.
    for (int count : {0, 1, 2, 5, 21})
        QCOMPARE(WarrantyWord(count, unit), QString());
}

void WarrantyWordingTest::periodTextKeepsTheCountAsTyped_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("period");
    QTest::newRow("12 months") << "12"
                               << "месяцев"
                               << "12 месяцев";
    // The number is parsed just to choose the word; the text shown keeps the typed characters.
    // "06" counts as 6 and gives "месяцев", with the zero still in front.
    QTest::newRow("06 months") << "06"
                               << "месяцев"
                               << "06 месяцев";
    QTest::newRow("007 days") << "007"
                              << "дней"
                              << "007 дней";
    QTest::newRow("45 days") << "45"
                             << "дней"
                             << "45 дней";
    QTest::newRow("21 years") << "21"
                              << "лет"
                              << "21 год";
    QTest::newRow("0 years") << "0"
                             << "лет"
                             << "0 лет";
    QTest::newRow("leading blank") << " 12"
                                   << "месяцев"
                                   << " 12 месяцев";
    // The count follows the integer parser's rules, hexadecimal included: $1F is 31, which ends in
    // 1 and takes the singular "день".
    QTest::newRow("hex count") << "$1F"
                               << "дней"
                               << "$1F день";
    QTest::newRow("largest") << "2147483647"
                             << "лет"
                             << "2147483647 лет";
    // An unknown unit is no failure. The word is empty but the separating blank stays, so the
    // result is "3 " and not "3".
    QTest::newRow("typed unit") << "3"
                                << "недели"
                                << "3 ";
    QTest::newRow("no warranty unit") << "3"
                                      << "<без гарантии>"
                                      << "3 ";
}

void WarrantyWordingTest::periodTextKeepsTheCountAsTyped() {
    QFETCH(QString, count);
    QFETCH(QString, unit);
    QFETCH(QString, period);
    QCOMPARE(WarrantyPeriodText(count, unit), period);
}

void WarrantyWordingTest::periodTextFailsOnAnInvalidCount_data() {
    QTest::addColumn<QString>("count");
    QTest::newRow("empty") << "";
    // A blank after the digits is refused, although one before them is accepted by the period
    // text.
    QTest::newRow("trailing blank") << "12 ";
    QTest::newRow("one past the largest") << "2147483648";
    QTest::newRow("eleven nines") << "99999999999";
}

void WarrantyWordingTest::periodTextFailsOnAnInvalidCount() {
    QFETCH(QString, count);
    // The recorder is not handed to guarded, so it must already exist when the failure is
    // reported.
    RecordingDialogs ui;
    bool finished = false;
    guarded([&] {
        WarrantyPeriodText(count, QStringLiteral("дней"));
        // Reached only if the call above returns. The flag shows that the failure left the lambda,
        // and the comparison below that it was reported exactly once, quoting the count as typed.
        finished = true;
    });
    QVERIFY(!finished);
    QCOMPARE(ui.calls,
             QStringList{QStringLiteral("error: '%1' is not a valid integer value.").arg(count)});
}

void WarrantyWordingTest::unitOfEachWordForm() {
    const QStringList units = warrantyUnits();
    QCOMPARE(units, QStringList({"дней", "месяцев", "лет", "<без гарантии>"}));
    // NoWarrantyItem is an index into this list, so reordering or inserting units means changing
    // it as well.
    QCOMPARE(units[NoWarrantyItem], QStringLiteral("<без гарантии>"));
    // Three forms lead to each real unit. An empty word, an unlisted word and a capitalised form
    // such as "Год" give an empty unit, so the lookup is as strict about case as WarrantyWord.
    const QList<QPair<QString, QString>> forms = {{"день", "дней"},      {"дня", "дней"},
                                                  {"дней", "дней"},      {"месяц", "месяцев"},
                                                  {"месяца", "месяцев"}, {"месяцев", "месяцев"},
                                                  {"год", "лет"},        {"года", "лет"},
                                                  {"лет", "лет"},        {"", ""},
                                                  {"недели", ""},        {"Год", ""}};
    for (const auto& [word, unit] : forms)
        QCOMPARE(warrantyUnitOfWord(word), unit);
}

QTEST_GUILESS_MAIN(WarrantyWordingTest)
#include "tst_warranty_wording.moc"
