#include "platform/fonts.h"

#include <QFont>

void installFontSubstitutes() {
#ifdef Q_OS_WIN
    // Windows has both faces itself: a stand-in would only take their place.
    return;
#else
    // A substitute is only used when the named face itself is not installed.
    QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
    QFont::removeSubstitutions(QStringLiteral("Times New Roman"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
#endif
}
