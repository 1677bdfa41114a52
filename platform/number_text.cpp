/*
 * Turns a double into display text by letting snprintf round it once and then rebuilding the
 * number from its bare digits and its power of ten. The three overloads form a chain: system
 * locale, given locale, given separator, and the last does the work. NaN, infinities and zero
 * leave early, so the digit code sees finite nonzero values only.
 */
#include "platform/number_text.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int Precision = 15;
} // namespace

QString numberText(double value) {
    return numberText(value, QLocale::system());
}

QString numberText(double value, const QLocale& locale) {
    return numberText(value, locale.decimalPoint());
}

QString numberText(double value, const QString& decimalSeparator) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0"); // also for -0, which no shop wants to see

    // Round once to 15 significant digits; the choice between fixed and scientific form
    // is made on the rounded value, so 999999999999999.5 already counts as 16 digits.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", Precision - 1, std::fabs(value));
    QByteArray digits;
    digits.reserve(Precision);
    const char* p = buffer;
    // Keeping only digit characters drops the decimal point, whichever one the C locale made
    // snprintf write.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0; // value = d.ddd * 10^exponent
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);

    QString text;
    if (value < 0)
        text += QLatin1Char('-');
    const int integerDigits = exponent + 1;
    if (integerDigits > Precision || exponent < -5) {
        text += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            text += decimalSeparator + QString::fromLatin1(digits.mid(1));
        text += QLatin1Char('E') + QString::number(exponent);
    } else if (integerDigits <= 0) {
        // 0.00025 has digits "25" and exponent -4, so integerDigits is -3 and three zeros go
        // before the digits.
        text += QLatin1Char('0') + decimalSeparator + QString(-integerDigits, QLatin1Char('0')) +
                QString::fromLatin1(digits);
    } else if (digits.size() <= integerDigits) {
        // Puts back zeros the trimming took: 1200 is down to "12" with four integer digits, so two
        // are added.
        text +=
            QString::fromLatin1(digits) + QString(integerDigits - digits.size(), QLatin1Char('0'));
    } else {
        text += QString::fromLatin1(digits.left(integerDigits)) + decimalSeparator +
                QString::fromLatin1(digits.mid(integerDigits));
    }
    return text;
}
