#pragma once
// What both intake dialogs add in code to the boxes their forms draw.
#include "register/register_file.h"

#include <QList>

class QLineEdit;

namespace intake {

// The register file keeps 50 characters of a cell; a box never takes more than it keeps.
inline constexpr int StoredLength = registerfile::MaxTextLength;

// Each box takes at most StoredLength characters. The limit is the register file's, so it is
// set here rather than copied into the forms as a number.
void limitToStoredLength(const QList<QLineEdit*>& boxes);

} // namespace intake
