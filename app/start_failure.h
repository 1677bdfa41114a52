#pragma once
// zavlin-start-message: when zavlin-start cannot give the program a register folder, it runs
// this small program beside it to show why, so that a start from the menu does not end in
// silence. The program itself is never started then.
#include <QStringList>

// The arguments after the program's name must be one text, shown in the error box; anything
// else is refused on the standard error. Returns the exit code.
int showStartFailure(const QStringList& arguments);
