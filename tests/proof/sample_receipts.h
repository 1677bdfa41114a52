/*
 * Builds one register row by taking remainders of the row number, with no random source or clock
 * involved. Each column has its own cycle, so neighbouring rows differ while the same number gives
 * the same cells again. Whether the phone has been handed back is settled first, and the issue
 * date, cost, charge, warranty and works done are filled or left empty together by it.
 */
#pragma once
// Receipts as a shop writes them, made from their row number alone, so that a test, the
// crash driver and the benchmark can each rebuild exactly the same register.
#include "register/receipt_columns.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace sample {

inline std::array<QString, ColumnCount> receipt(int row) {
    static const QStringList clients = {
        QStringLiteral("Иванов Пётр Сергеевич"), QStringLiteral("Смирнова Анна"),
        QStringLiteral("Кузнецов А.В."),         QStringLiteral("Попов Дмитрий Игоревич"),
        QStringLiteral("Соколова Е."),           QStringLiteral("Лебедев Николай")};
    static const QStringList models = {
        QStringLiteral("Nokia 3310"), QStringLiteral("Samsung A52"), QStringLiteral("iPhone 11"),
        QStringLiteral("Xiaomi Redmi 9"), QStringLiteral("Sony Ericsson K750i")};
    static const QStringList faults = {
        QStringLiteral("Не включается после падения"), QStringLiteral("Разбит дисплей"),
        QStringLiteral("Не заряжается"), QStringLiteral("Плохо слышно собеседника")};
    // The offset is at most 359 days, so the latest receipt is dated 26.12.2026 and its issue
    // three days later still falls in the same year.
    const QDate received = QDate(2026, 1, 1).addDays(row % 360);
    // Every third row is a phone still in the shop.
    const bool issued = row % 3 != 0;
    std::array<QString, ColumnCount> c;
    c[ColReceiptNo] = QString::number(row);
    // Row 1 takes the second name, and row 6 wraps round to the first. The row must not be
    // negative, or the index would be too.
    c[ColClient] = clients[row % clients.size()];
    // The remainder is taken before the addition, which keeps the number at nine digits: row 1
    // gives +7 9100007919.
    c[ColPhone] = QStringLiteral("+7 9%1").arg(100000000 + row * 7919 % 899999999);
    c[ColModel] = models[row % models.size()];
    c[ColImei] = QStringLiteral("35%1").arg(qint64(1000000000000) + row * 104729LL, 13, 10,
                                            QLatin1Char('0'));
    c[ColBatteryNo] = QStringLiteral("BL-%1").arg(row % 97);
    c[ColFault] = faults[row % faults.size()];
    c[ColReceived] = received.toString(QStringLiteral("dd.MM.yyyy"));
    c[ColEstimate] = QString::number(500 + row % 20 * 100);
    c[ColIssued] = issued ? received.addDays(3).toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // Among unissued rows, odd ones such as 3 get "-" and even ones such as 6 stay empty, so both
    // forms occur.
    c[ColReady] = issued ? QStringLiteral("+") : (row % 2 ? QStringLiteral("-") : QString());
    c[ColKit] = row % 2 ? QStringLiteral("ТА;АКБ;Зар") : QStringLiteral("ТА");
    c[ColCost] = issued ? QString::number(200 + row % 13 * 50) : QString();
    c[ColCharged] = issued ? QString::number(700 + row % 17 * 100) : QString();
    c[ColReceiptPrinted] = row % 5 ? QStringLiteral("+") : QStringLiteral("-");
    c[ColWarranty] = issued ? QStringLiteral("3 месяца") : QString();
    c[ColWorksDone] = issued ? QStringLiteral("Замена разъёма питания") : QString();
    return c;
}

} // namespace sample
