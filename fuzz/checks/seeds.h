#pragma once
// The seed corpus of every fuzzer, made by code so that it follows the formats as they are
// built: typical files a shop has, and the edges each reader must survive.
#include "fuzz/checks/round_trip.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace roundtrip {

struct Seed {
    QString name;
    QByteArray bytes;
};

QList<Seed> seedsFor(Parser parser);

// Every file in `directory` (the committed inputs that once failed), by file name.
QList<Seed> filesIn(const QString& directory);

} // namespace roundtrip
