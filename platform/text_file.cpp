/*
 * Converts between Windows-1251 bytes and lists of lines. Reading gathers the device's bytes first
 * and splits them afterwards, so a CR LF pair falling across two reads still counts as one line
 * end. Saving by name resolves the path, moves an oversized file aside, then streams the lines
 * through the atomic replacement.
 */
#include "platform/text_file.h"

#include "platform/codepage1251.h"
#include "platform/file_names.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Splits the bytes at CR LF, LF or a lone CR.
QStringList splitLines(QByteArrayView bytes) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << cp1251::decode(bytes.sliced(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        // For "a\r\nb" the CR at 1 also consumes the LF at 2, so the next line starts at 3.
        start = i + 1;
    }
    // Bytes ending in a line break leave start equal to the size, so no extra empty line is added.
    if (start < bytes.size())
        lines << cp1251::decode(bytes.sliced(start));
    return lines;
}
} // namespace

QStringList readTextLines(QIODevice& device, bool* complete) {
    QByteArray bytes;
    bool whole = true;
    char buffer[16384];
    for (;;) {
        const qint64 got = device.read(buffer, sizeof buffer);
        if (got < 0) {
            whole = false;
            break;
        }
        if (got == 0 && device.atEnd())
            break;
        // Zero bytes before the device's end count as a failure; reading on could loop forever.
        if (got == 0) {
            whole = false;
            break;
        }
        bytes.append(buffer, got);
    }
    QStringList lines = splitLines(bytes);
    // A failure part-way keeps only the lines that ended before it.
    if (!whole && !bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        lines.removeLast();
    if (complete)
        *complete = whole;
    return lines;
}

QStringList readTextLines(const QString& fileName, bool* complete) {
    QFile file(resolveFileName(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        if (complete)
            *complete = false;
        return {};
    }
    return readTextLines(file, complete);
}

std::optional<QStringList> readTextLinesWithinLimit(const QString& fileName) {
    // A missing file has size 0, so it yields an empty list, not nullopt.
    if (QFileInfo(resolveFileName(fileName)).size() > MaxTextFileSize)
        return std::nullopt;
    return readTextLines(fileName);
}

QByteArray textFileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += cp1251::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool writeTextLines(QIODevice& device, const QStringList& lines) {
    for (const QString& line : lines)
        if (!writeAll(device, cp1251::encode(line)) || !writeAll(device, "\r\n"))
            return false;
    return true;
}

WriteResult writeTextLines(const QString& fileName, const QStringList& lines) {
    const QString path = resolveFileName(fileName);
    if (QFileInfo(path).size() > MaxTextFileSize) {
        QFile unread(path);
        if (!unread.rename(freeBackupName(fileName)))
            return {false, unread.errorString()};
    }
    // Capturing by reference holds because the writer runs before writeFileAtomically returns.
    return writeFileAtomically(
        path, [&lines](QIODevice& device) { return writeTextLines(device, lines); });
}
