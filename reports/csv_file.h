#pragma once
// "Экспорт в CSV…": asks where to write and in which encoding, then writes the rows as one
// CSV file, atomically, as every file of the program is written.
#include <QList>
#include <QStringList>

class QWidget;

// The file types the save dialog offers; the first is UTF-8 with a byte-order mark.
QStringList csvFileTypes();

// `fileStem` names the file the dialog suggests in the register folder ("Квитанции",
// "Отчет 03.2012"); it may come from the register or a typed box, so it is made safe to be
// one file name, and a name already taken gets " (2)", " (3)" … Returns true when a file was
// written; a failure is told in a message and leaves any file of that name as it was.
bool exportCsv(QWidget* parent, const QList<QStringList>& rows, const QString& fileStem);
