#pragma once
// File names in the working directory are matched without regard to letter case.
#include <QString>

// The path of the existing file whose name equals `name` ignoring case, or `name` itself
// (in the working directory) when there is none. When writing, an existing file of another
// letter case is the one replaced.
QString resolveFileName(const QString& name);

// Where a file is kept aside before it could be lost: "<name>.bak", or the first of
// "<name>.bak1", "<name>.bak2", ... not taken in any letter case.
QString freeBackupName(const QString& name);
