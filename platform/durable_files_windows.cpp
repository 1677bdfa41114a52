#include "platform/durable_files.h"

#include <QDir>
#include <QFileDevice>
#include <QThread>

#include <io.h>
#include <windows.h>

namespace {
QString systemError(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString description = length ? QString::fromWCharArray(text, int(length)).trimmed()
                                 : QStringLiteral("Windows error %1").arg(error);
    ::LocalFree(text);
    return description;
}

// Another process has the old file open without letting it be replaced: a virus scanner
// reading the new register, a backup tool copying it. Windows says "access denied" or
// "sharing violation" for that; both pass within moments.
bool heldByAnotherProcess(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION;
}

// A read-only old file is refused with "access denied" too, but waiting does not help there.
bool readOnly(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

constexpr int ReplaceAttempts = 20;
constexpr int PauseBetweenAttemptsMs = 100;
} // namespace

QString syncFileToDisk(const QFileDevice& file) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE)
        return systemError(ERROR_INVALID_HANDLE);
    if (::FlushFileBuffers(handle))
        return {};
    const DWORD error = ::GetLastError();
    // A device with nothing to flush (a pipe, the console) is not a failure of the save.
    if (error == ERROR_INVALID_FUNCTION || error == ERROR_INVALID_HANDLE)
        return {};
    return systemError(error);
}

QString syncFolderToDisk(const QString&) {
    return {};
}

QString replaceFileDurably(const QString& source, const QString& target) {
    const std::wstring from = QDir::toNativeSeparators(source).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    // Write-through: MoveFileEx returns only once the change of name is on the disk.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= ReplaceAttempts; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return {};
        error = ::GetLastError();
        if (!heldByAnotherProcess(error) || readOnly(to))
            return systemError(error);
        QThread::msleep(PauseBetweenAttemptsMs);
    }
    return QStringLiteral("Файл %1 открыт другой программой, заменить его не удалось (%2)")
        .arg(QDir::toNativeSeparators(target), systemError(error));
}
