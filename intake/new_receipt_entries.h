#pragma once
// What the new receipt dialog does with its entries, without any widget: the checks in
// their order, the composed manufacturer and fault, the kit codes and the cells of the
// new row in the order they are written.
#include <QList>
#include <QString>
#include <optional>

namespace intake {

inline const QString OtherManufacturer = QStringLiteral("другой");
inline const QString OtherFault = QStringLiteral("другое");
inline constexpr int OtherFaultItem = 13;

QStringList manufacturers();
QStringList faults();

// The texts of the dialog's boxes and the three kit check boxes, as they stand.
struct NewReceiptEntries {
    QString client;               // clientNameEdit
    QString phone;                // clientPhoneEdit
    QString manufacturerList;     // manufacturerBox text
    QString manufacturerTyped;    // otherManufacturerEdit
    QString model;                // modelEdit
    QString imei;                 // imeiEdit
    QString batteryNo;            // batteryNoEdit
    QString faultList;            // faultBox text
    QString faultTyped;           // otherFaultEdit
    QString estimate;             // priceEdit
    bool phoneHandedIn = true;    // kitPhoneCheck
    bool batteryHandedIn = true;  // kitBatteryCheck
    bool chargerHandedIn = false; // kitChargerCheck
};

// The boxes a failed check sends the focus to.
enum class IntakeBox { Client, Phone, ManufacturerTyped, Model, Imei, FaultTyped };

struct FailedCheck {
    IntakeBox box;
    QString message;
};

QString clientMissingMessage();
QString phoneMissingMessage();
QString manufacturerMissingMessage();
QString modelMissingMessage();
QString imeiMissingMessage();
QString faultMissingMessage();
QString modelTooLongMessage();

// How many characters of model the cell keeps beside this manufacturer and its blank; at
// least one.
int modelRoom(const QString& manufacturer);

// The first of the six checks that fails, or nullopt when the receipt may be written.
// A box is empty only when it has no characters at all; a blank counts. After the six, a
// manufacturer and model that together pass what the register keeps fail too: the file
// would cut the model.
std::optional<FailedCheck> firstFailedCheck(const NewReceiptEntries& entries);

// The list's text, or the hand-typed text when the list shows "другой"/"другое".
QString composedManufacturer(const QString& listText, const QString& typedText);
QString composedFault(const QString& listText, const QString& typedText);

// "ТА", ";АКБ", ";Зар" for the items handed in, joined in this order.
QString kitCodes(bool phone, bool battery, bool charger);

struct CellText {
    int column;
    QString text;
};

// The cells of the new receipt row, in the order they are written.
QList<CellText> newReceiptCells(const NewReceiptEntries& entries, qint32 receiptNo,
                                const QString& todayText);

} // namespace intake
