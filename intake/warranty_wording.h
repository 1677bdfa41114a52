#pragma once
// The Russian word of a warranty period's unit for a count, and the period text that
// ColWarranty and the warranty card carry. One rule for both, so they never disagree.
#include <QString>
#include <QStringList>

// The unit list of the edit and issue dialog, in its order; the last item means that the
// phone goes out without a warranty.
QStringList warrantyUnits();
inline constexpr int NoWarrantyItem = 3;

// The unit word for the count: "день"/"дня"/"дней" for "дней", "месяц"/"месяца"/"месяцев"
// for "месяцев", "год"/"года"/"лет" for "лет", by the Russian plural rule for every count;
// a negative count takes the word of its absolute value. Any other unit text gives no word.
QString WarrantyWord(qint32 count, const QString& unitText);

// The count text as typed, one blank, the unit word of the converted count. Throws
// ProgramError("'<count>' is not a valid integer value") when the count is not a whole number.
QString WarrantyPeriodText(const QString& countText, const QString& unitText);

// The unit whose three forms contain the word ("дня" gives "дней"), or the empty text.
QString warrantyUnitOfWord(const QString& word);
