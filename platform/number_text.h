#pragma once
// Numbers as the report shows them: general format with at most 15 significant digits,
// no thousands separator and no trailing zeros; a whole value prints as a plain integer.
// Values of 16 or more integer digits, and values below 0.00001, print in scientific form
// ("1E15", "-2,5E-6"). Only the decimal separator follows the locale; digits stay ASCII.
#include <QString>

class QLocale;

// The system locale's decimal separator.
QString numberText(double value);
QString numberText(double value, const QLocale& locale);
QString numberText(double value, const QString& decimalSeparator);
