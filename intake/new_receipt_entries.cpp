/*
 * Checks the texts of a new receipt and turns them into the cells of its row. The last item of
 * each list hands the field over to hand-typed text, and the checks compare with the same two
 * constants as the composing functions, so both agree on which text counts. newReceiptCells checks
 * nothing itself, so firstFailedCheck has to pass first.
 */
#include "intake/new_receipt_entries.h"

#include "register/receipt_columns.h"
#include "register/register_file.h"

#include <algorithm>

namespace intake {

QStringList manufacturers() {
    return {
        QStringLiteral("Nokia"),     QStringLiteral("Siemens"),      QStringLiteral("SonyEricsson"),
        QStringLiteral("Samsung"),   QStringLiteral("Motorola"),     QStringLiteral("Ericsson"),
        QStringLiteral("Sony"),      QStringLiteral("Fly"),          QStringLiteral("Sagem"),
        QStringLiteral("Panasonic"), QStringLiteral("Benq-Siemens"), QStringLiteral("Benq"),
        QStringLiteral("LG"),        QStringLiteral("Philips"),      OtherManufacturer};
}

// OtherFault has to stay at index OtherFaultItem, which the dialog compares with the selected
// item: thirteen faults stand before it, so its index is 13. Adding or removing a fault means
// changing that constant too.
QStringList faults() {
    return {QStringLiteral("не вкл."),       QStringLiteral("вода"),
            QStringLiteral("сеть"),          QStringLiteral("кнопки"),
            QStringLiteral("дисплей"),       QStringLiteral("шлейф"),
            QStringLiteral("корпус"),        QStringLiteral("зависает"),
            QStringLiteral("выключаєтся"),   QStringLiteral("микрофон"),
            QStringLiteral("звук динамика"), QStringLiteral("звук при разговоре"),
            QStringLiteral("Не видит SIM"),  OtherFault};
}

QString clientMissingMessage() {
    return QStringLiteral("Введите Ф.И.О.");
}
QString phoneMissingMessage() {
    return QStringLiteral("Введите номер телефона клиента! Если у клиента нет контактного "
                          "номера телефона, введите в поле символ \"-\"");
}
QString manufacturerMissingMessage() {
    return QStringLiteral("Введите производителя телефона");
}
QString modelMissingMessage() {
    return QStringLiteral("Введите модель телефона");
}
QString imeiMissingMessage() {
    return QStringLiteral("Введите IMEI");
}
QString faultMissingMessage() {
    return QStringLiteral("Введите неисправность");
}

// The 50 is written out in the text while the check uses registerfile::MaxTextLength, so a change
// of that limit has to reach this message as well.
QString modelTooLongMessage() {
    return QStringLiteral("Производитель и модель вместе длиннее 50 символов. "
                          "Сократите модель телефона.");
}

// With a limit of 50, "Samsung" takes 7 characters and the blank 1, which leaves 42 for the model.
// A manufacturer of 49 characters or more would leave none, and the floor of 1 applies.
int modelRoom(const QString& manufacturer) {
    return std::max(1, registerfile::MaxTextLength - int(manufacturer.size()) - 1);
}

std::optional<FailedCheck> firstFailedCheck(const NewReceiptEntries& e) {
    if (e.client.isEmpty())
        return FailedCheck{IntakeBox::Client, clientMissingMessage()};
    if (e.phone.isEmpty())
        return FailedCheck{IntakeBox::Phone, phoneMissingMessage()};
    // Hand-typed text is required only while the list shows the matching item; with any other list
    // text it is ignored, even if something is left in it.
    if (e.manufacturerTyped.isEmpty() && e.manufacturerList == OtherManufacturer)
        return FailedCheck{IntakeBox::ManufacturerTyped, manufacturerMissingMessage()};
    if (e.model.isEmpty())
        return FailedCheck{IntakeBox::Model, modelMissingMessage()};
    if (e.imei.isEmpty())
        return FailedCheck{IntakeBox::Imei, imeiMissingMessage()};
    if (e.faultTyped.isEmpty() && e.faultList == OtherFault)
        return FailedCheck{IntakeBox::FaultTyped, faultMissingMessage()};
    // The length is measured on the composed manufacturer, exactly as newReceiptCells joins it. At
    // a limit of 50, "Samsung" with 42 characters of model just fits, and with 43 it fails.
    const QString manufacturer = composedManufacturer(e.manufacturerList, e.manufacturerTyped);
    if (manufacturer.size() + 1 + e.model.size() > registerfile::MaxTextLength)
        return FailedCheck{IntakeBox::Model, modelTooLongMessage()};
    return std::nullopt;
}

QString composedManufacturer(const QString& listText, const QString& typedText) {
    return listText == OtherManufacturer ? typedText : listText;
}

QString composedFault(const QString& listText, const QString& typedText) {
    return listText == OtherFault ? typedText : listText;
}

// The semicolon belongs to the battery and charger codes: phone and charger give "ТА;Зар", a
// charger alone gives ";Зар", and nothing handed in gives an empty text.
QString kitCodes(bool phone, bool battery, bool charger) {
    QString codes;
    if (phone)
        codes += QStringLiteral("ТА");
    if (battery)
        codes += QStringLiteral(";АКБ");
    if (charger)
        codes += QStringLiteral(";Зар");
    return codes;
}

// The number and the date come from the caller, so the same entries always give the same cells.
// The "-" in ColReady is the mark that readinessOfMark reads as Clear.
QList<CellText> newReceiptCells(const NewReceiptEntries& e, qint32 receiptNo,
                                const QString& todayText) {
    const QString manufacturer = composedManufacturer(e.manufacturerList, e.manufacturerTyped);
    return {
        {ColReceiptNo, QString::number(receiptNo)},
        {ColClient, e.client},
        {ColPhone, e.phone},
        {ColModel, manufacturer + QLatin1Char(' ') + e.model},
        {ColImei, e.imei},
        {ColBatteryNo, e.batteryNo},
        {ColFault, composedFault(e.faultList, e.faultTyped)},
        {ColReceived, todayText},
        {ColEstimate, e.estimate},
        {ColReady, QStringLiteral("-")},
        {ColKit, kitCodes(e.phoneHandedIn, e.batteryHandedIn, e.chargerHandedIn)},
    };
}

} // namespace intake
