/*
 * Converts between the completion entries of a receipt and the texts of its readiness, issue date
 * and warranty cells. The functions keep no state: stored texts come in as arguments and results
 * go out as values. Both warranty directions rest on the same unit words, so storedWarranty can
 * split again what warrantyCell wrote.
 */
#include "intake/issue_entries.h"

#include "intake/warranty_wording.h"

namespace intake {

Readiness readinessOfMark(const QString& mark) {
    if (mark == QLatin1String("-"))
        return Readiness::Clear;
    if (mark == QLatin1String("OK"))
        return Readiness::Ready;
    if (mark == QLatin1String("X"))
        return Readiness::NoRepair;
    return Readiness::AsTheyWere;
}

QString readinessMark(bool ready, bool noRepair) {
    if (ready)
        return QStringLiteral("OK");
    if (noRepair)
        return QStringLiteral("X");
    return QStringLiteral("-");
}

QString issuedCell(bool ticked, const QString& storedIssued, const QString& todayText) {
    if (!ticked)
        return {};
    return storedIssued.isEmpty() ? todayText : storedIssued;
}

bool warrantyGiven(bool ticked, int unitItem) {
    return ticked && unitItem != NoWarrantyItem;
}

QString warrantyCell(bool ticked, const QString& countText, int unitItem, const QString& unitText) {
    if (!warrantyGiven(ticked, unitItem) || countText.isEmpty())
        return {};
    return WarrantyPeriodText(countText, unitText);
}

StoredWarranty storedWarranty(const QString& cell) {
    const QStringList units = warrantyUnits();
    if (cell.isEmpty())
        return {QString(), NoWarrantyItem, units[NoWarrantyItem]};
    // The cell splits at its first blank: "3 месяца" gives the count "3" and the word "месяца",
    // which warrantyUnitOfWord turns into "месяцев". Without a blank the whole text is the count.
    const qsizetype blank = cell.indexOf(QLatin1Char(' '));
    const QString count = blank < 0 ? cell : cell.left(blank);
    const QString rest = blank < 0 ? QString() : cell.mid(blank + 1);
    const QString unit = warrantyUnitOfWord(rest);
    if (unit.isEmpty())
        return {count, -1, rest};
    return {count, int(units.indexOf(unit)), unit};
}

} // namespace intake
