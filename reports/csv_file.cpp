/*
 * Runs the export from suggested name to written file: it asks for a path and type, encodes the
 * rows in memory, then writes them in one call. False means either a cancelled dialog or a failed
 * write; only the failure shows a message.
 */
#include "reports/csv_file.h"

#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/safe_write.h"
#include "reports/csv_export.h"

#include <QDir>

QStringList csvFileTypes() {
    return {QStringLiteral("Таблица CSV, UTF-8 (*.csv)"),
            QStringLiteral("Таблица CSV, Windows-1251 (*.csv)")};
}

bool exportCsv(QWidget* parent, const QList<QStringList>& rows, const QString& fileStem) {
    const QString suggested =
        freeFilePath(QDir::currentPath(), safeFileName(fileStem), QStringLiteral(".csv"));
    const std::optional<SaveChoice> choice = dialogs().chooseSaveFile(
        QStringLiteral("Экспорт в CSV"), suggested, csvFileTypes(), parent);
    if (!choice || choice->path.isEmpty())
        return false;
    // The index follows the order of csvFileTypes, so the two must change together; any index but
    // 1 means UTF-8.
    const CsvEncoding encoding =
        choice->typeIndex == 1 ? CsvEncoding::Windows1251 : CsvEncoding::Utf8;
    const WriteResult written = writeFileAtomically(choice->path, csvDocument(rows, encoding));
    if (!written) {
        dialogs().message(QStringLiteral("Не удалось записать файл %1: %2")
                              .arg(QDir::toNativeSeparators(choice->path), written.error));
        return false;
    }
    return true;
}
