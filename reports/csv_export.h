#pragma once
// The register, or the receipts issued in a period, as a CSV file that a spreadsheet opens
// directly in a Russian locale: the grid's column titles as the header row, ";" between cells,
// quotes as RFC 4180 has them, CR LF line ends, UTF-8 with a byte-order mark or Windows-1251.
#include "reports/period_report.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

class ReceiptTable;

enum class CsvEncoding { Utf8, Windows1251 };

// One cell as written between separators: quoted when it holds ";", a quote, CR or LF (quotes
// inside doubled), and with an apostrophe in front when a spreadsheet would take it for a
// formula that does something: a text that starts with "=", "+", "-" or "@" and holds a
// letter or "|". Telephone numbers ("+7 (912) 345-67-89") and sums ("-300") stay as they are.
QString csvCell(const QString& text);

// The whole file: each row its cells joined by ";", each line ended by CR LF.
QByteArray csvDocument(const QList<QStringList>& rows, CsvEncoding encoding);

// The header row (the grid's column titles, row 0) and rows 1..recordCount of the table, all 17
// columns; with a filter, only the receipts whose issue date falls in its period, as the report
// counts them.
QList<QStringList> receiptRows(const ReceiptTable& table, qint32 recordCount,
                               const std::optional<ReportFilter>& period = std::nullopt);
