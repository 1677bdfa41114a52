#pragma once
// What the edit and issue dialog decides from its entries and the row, without any widget.
#include <QString>

namespace intake {

// The readiness radio buttons as a row's ColReady asks them to be.
enum class Readiness { Clear, Ready, NoRepair, AsTheyWere };

Readiness readinessOfMark(const QString& mark);
// "OK" ready, "X" returned without repair, "-" neither.
QString readinessMark(bool ready, bool noRepair);

// ColIssued after "OK": a receipt already issued keeps its date while it stays ticked, a
// newly ticked one gets today's date, an unticked one none. Stamping anew on every "OK"
// would move an old receipt's earnings into today's report.
QString issuedCell(bool ticked, const QString& storedIssued, const QString& todayText);

// Whether the phone goes out with a warranty: ticked and the unit list not on
// "<без гарантии>". A unit typed rather than picked selects no item and so counts.
bool warrantyGiven(bool ticked, int unitItem);

// ColWarranty after "OK": the period text when a warranty is given with a count, otherwise
// empty. Throws ProgramError when the count is not a whole number.
QString warrantyCell(bool ticked, const QString& countText, int unitItem, const QString& unitText);

// The warranty boxes as an issued receipt's own ColWarranty gives them back.
struct StoredWarranty {
    QString count;
    int unitItem = -1; // index in the unit list, -1 when the rest names no unit
    QString unitText;  // the box's text: the unit, or the rest as it stands
};
StoredWarranty storedWarranty(const QString& warrantyCellText);

} // namespace intake
