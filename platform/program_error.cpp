/*
 * Shows a handler's exception as an error message; ProgramError is caught first, for its ready
 * QString.
 */
#include "platform/program_error.h"

#include "platform/dialogs.h"

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ProgramError& e) {
        dialogs().error(e.text() + QLatin1Char('.'));
    } catch (const std::exception& e) {
        dialogs().error(QString::fromUtf8(e.what()) + QLatin1Char('.'));
    }
}
