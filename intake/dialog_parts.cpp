/*
 * Caps the length of the line edits the dialogs hand in.
 */
#include "intake/dialog_parts.h"

#include <QLineEdit>

namespace intake {

void limitToStoredLength(const QList<QLineEdit*>& boxes) {
    for (QLineEdit* box : boxes)
        box->setMaxLength(StoredLength);
}

} // namespace intake
