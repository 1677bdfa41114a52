/*
 * Checks that the arguments are exactly one non-blank text and shows it in the error box, or
 * prints the usage and returns 2.
 */
#include "app/start_failure.h"

#include "platform/dialogs.h"

#include <QTextStream>

int showStartFailure(const QStringList& arguments) {
    if (arguments.size() != 1 || arguments.first().trimmed().isEmpty()) {
        QTextStream(stderr) << "usage: zavlin-start-message TEXT\n"
                               "Shows TEXT, why Zavlin was not started, in a message box.\n";
        return 2;
    }
    dialogs().error(arguments.first());
    return 0;
}
