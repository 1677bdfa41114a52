// Writes the seed corpus of every fuzzer, made by code, into <directory>/<parser>/.
#include "fuzz/checks/seeds.h"

#include <QDir>
#include <QFile>
#include <cstdio>

// Returns 2 for wrong usage, 1 at the first folder or file that cannot be written, and 0 when all
// seeds are in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (roundtrip::Parser parser : roundtrip::AllParsers) {
        const QString folder = roundtrip::nameOf(parser);
        // mkpath also succeeds when the folder exists, so the corpus can be made again over an old
        // one.
        if (!root.mkpath(folder)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(root.filePath(folder)));
            return 1;
        }
        for (const roundtrip::Seed& seed : roundtrip::seedsFor(parser)) {
            QFile file(root.filePath(folder + QLatin1Char('/') + seed.name));
            // WriteOnly empties an existing file first. A short write counts as a failure.
            if (!file.open(QIODevice::WriteOnly) || file.write(seed.bytes) != seed.bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
