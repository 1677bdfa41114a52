#pragma once
// The second place for backup copies (a USB stick, a network share), kept beside the register
// in a small file of its own, "backup-place.txt", UTF-8: the folder on the first line, and on
// the second the date (yyyy-MM-dd) on which the master was last told that it could not be
// reached, so that he is told once a day and not at every start.
#include "platform/safe_write.h"

#include <QDate>
#include <QString>

struct SecondPlace {
    QString folder; // empty: copies are made in the register folder only
    QDate lastReported;
    bool operator==(const SecondPlace&) const = default;
};

QString secondPlaceFileName();
SecondPlace readSecondPlace();
WriteResult writeSecondPlace(const SecondPlace& place);
