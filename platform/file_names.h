#pragma once
// File names in the working directory are matched without regard to letter case.
#include <QString>

// The path of the existing file whose name equals `name` ignoring case, or `name` itself
// (in the working directory) when there is none. When writing, an existing file of another
// letter case is the one replaced.
QString resolveFileName(const QString& name);

// A text from the register (a receipt number, a period typed in a box) made fit to be one
// file name in a folder: path separators, the characters Windows reserves and control
// characters become "_", trailing blanks and dots (which Windows drops) go, a device name
// (CON, PRN, NUL, COM1 …) gets a "_" in front, an empty result is "_", and at most 100
// characters are kept. So no text can reach another folder or a device.
QString safeFileName(const QString& text);

// The path in `folder` for `stem` + `suffix` (suffix with its dot, e.g. ".pdf") that no file
// takes, ignoring letter case: "stem.pdf", else "stem (2).pdf", "stem (3).pdf" …
QString freeFilePath(const QString& folder, const QString& stem, const QString& suffix);

// Where a file is kept aside before it could be lost: "<name>.bak", or the first of
// "<name>.bak1", "<name>.bak2", ... not taken in any letter case.
QString freeBackupName(const QString& name);
