#pragma once
// Every file is replaced atomically: a temporary file in the same directory, every write's
// byte count checked, flush() before commit(), cancelled on any shortfall. A failed save
// leaves the previous file byte-identical.
#include <QByteArray>
#include <QString>

struct WriteResult {
    bool ok = true;
    QString error; // the system's description of the failure when !ok
};

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);
