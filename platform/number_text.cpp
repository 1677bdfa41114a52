#include "platform/number_text.h"

#include <QLocale>

QString numberText(double value) {
    // Placeholder until the report's number texts are built: whole values only are exact.
    QString text = QString::number(value, 'g', 15);
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}
