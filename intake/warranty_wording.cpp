#include "intake/warranty_wording.h"

#include "platform/integer_text.h"

QString WarrantyWord(qint32, const QString&) { return {}; }

QString WarrantyPeriodText(const QString& countText, const QString& unitText) {
    return countText + QLatin1Char(' ') + WarrantyWord(parseInteger(countText), unitText);
}
