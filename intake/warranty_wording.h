#pragma once
// The Russian word of a warranty period's unit for a count, and the period text.
#include <QString>

QString WarrantyWord(qint32 count, const QString& unitText);
// The count text as typed, one blank, the unit word. Throws ProgramError when the count
// text is not a whole number.
QString WarrantyPeriodText(const QString& countText, const QString& unitText);
