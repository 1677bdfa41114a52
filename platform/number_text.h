#pragma once
// Numbers as the report shows them: general format, at most 15 significant digits,
// no thousands separator, the system locale's decimal separator.
#include <QString>

QString numberText(double value);
