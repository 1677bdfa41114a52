#include "printing/card_printout.h"

#include "platform/clock.h"
#include "register/warranty_period.h"

namespace {
QString spaces(int count) { return QString(count, QLatin1Char(' ')); }

const QString& rule() {
    static const QString text(130, QLatin1Char('-'));
    return text;
}
} // namespace

void PrintWarrantyCard(LineStream& stream, const CardStyles& styles, const WarrantyCard& card) {
    auto line = [&stream](const QString& text) {
        stream.WriteText(text);
        stream.EndLine();
    };
    auto use = [&stream, &styles](int number) { stream.UseFont(styles.style(number)); };

    use(2);
    stream.BeginJob();
    line(spaces(34) + QStringLiteral("Гарантийный талон"));

    if (!card.firmInfo.isEmpty()) {
        use(3);
        line(spaces(48) + card.firmInfo);
    }

    use(4);
    stream.WriteText(spaces(12) + QStringLiteral("Дата выдачи:  "));
    use(5);
    stream.WriteText(card.issued + QStringLiteral("г. "));
    use(4);
    stream.WriteText(QStringLiteral("гарантийный срок работы телефона: "));
    use(5);
    line(card.period);

    // Until when the warranty runs, laid out like the period line above it; a period that
    // names no end date (no unit word, no issue date) prints no such line.
    if (const std::optional<QDate> end = warrantyEndDate(card.issued, card.period)) {
        use(4);
        stream.WriteText(spaces(12) + QStringLiteral("Гарантия действует до "));
        use(5);
        line(dateText(*end) + QStringLiteral(" г."));
    }

    // Each of these lines is a caption in style 6 and its value in style 7.
    auto captioned = [&](int blanks, const QString& caption, const QString& value) {
        use(6);
        stream.WriteText(spaces(blanks) + caption);
        use(7);
        line(value);
    };
    captioned(52, QStringLiteral("Ф.И.О.: "), card.client);
    captioned(33, QStringLiteral("Модель телефона: "), card.model);
    captioned(56, QStringLiteral("IMEI: "), card.imei);
    captioned(16, QStringLiteral("Заявленная неисправность: "), card.fault);
    if (!card.worksDone.isEmpty())
        captioned(24, QStringLiteral("Выполненные работы: "), card.worksDone);

    // Style 7 is still current from the last value.
    line(spaces(29) + QStringLiteral("Подпись мастера_____________"));
    line(rule());

    // Terms that begin with an empty line count as no terms at all.
    if (!card.terms.isEmpty() && !card.terms.first().isEmpty()) {
        use(8);
        line(spaces(54) + QStringLiteral("Гарантийные обязательства"));
        stream.UseFont(card.termsFont);
        for (const QString& term : card.terms)
            line(spaces(16) + term);
        use(7);
        line(rule());
    }
    stream.EndJob();
}
