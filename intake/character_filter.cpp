/*
 * Strips characters in place and accepts what remains, so an edit is shortened rather than
 * refused.
 */
#include "intake/character_filter.h"

CharacterFilter::CharacterFilter(QString allowed, QObject* parent)
    : QValidator(parent), m_allowed(std::move(allowed)) {}

QValidator::State CharacterFilter::validate(QString& input, int& pos) const {
    QString kept;
    kept.reserve(input.size());
    int keptBeforeCursor = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (!m_allowed.contains(input[i]))
            continue;
        kept += input[i];
        // Moves the cursor with its text: "12a4" with the cursor at 3 becomes "124" with it at 2.
        if (i < pos)
            ++keptBeforeCursor;
    }
    input = kept;
    pos = keptBeforeCursor;
    return Acceptable;
}
