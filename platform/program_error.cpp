#include "platform/program_error.h"

#include "platform/ui.h"

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ProgramError& e) {
        ui().error(e.text() + QLatin1Char('.'));
    } catch (const std::exception& e) {
        ui().error(QString::fromUtf8(e.what()) + QLatin1Char('.'));
    }
}
