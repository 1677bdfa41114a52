/*
 * Builds CSV bytes in two independent steps. receiptRows copies cells out of the table as lists of
 * texts, and csvDocument joins such lists into lines, passing each cell through csvCell for the
 * formula guard and the quoting. Since csvDocument knows nothing of the table, it can write rows
 * from elsewhere as well.
 */
#include "reports/csv_export.h"

#include "platform/codepage1251.h"
#include "register/receipt_columns.h"
#include "register/receipt_table.h"

namespace {
const QChar Separator = QLatin1Char(';');
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// The first character alone does not decide: "-300" has no letter or "|" and passes, while "=A1"
// is caught. Letters of any alphabet count.
bool looksLikeFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first != QLatin1Char('=') && first != QLatin1Char('+') && first != QLatin1Char('-') &&
        first != QLatin1Char('@'))
        return false;
    for (const QChar c : text)
        if (c.isLetter() || c == QLatin1Char('|'))
            return true;
    return false;
}

bool needsQuotes(const QString& text) {
    for (const QChar c : text)
        if (c == Separator || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            return true;
    return false;
}
} // namespace

QString csvCell(const QString& text) {
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A1;B1 becomes
    // "'=A1;B1".
    QString cell = looksLikeFormula(text) ? QLatin1Char('\'') + text : text;
    if (!needsQuotes(cell))
        return cell;
    // Inner quotes are doubled before the outer pair is added; the other way round the outer pair
    // would be doubled too.
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QByteArray csvDocument(const QList<QStringList>& rows, CsvEncoding encoding) {
    QByteArray bytes;
    if (encoding == CsvEncoding::Utf8)
        bytes += QByteArrayLiteral("\xEF\xBB\xBF");
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += Separator;
            line += csvCell(row[i]);
        }
        bytes += encoding == CsvEncoding::Utf8 ? line.toUtf8() : cp1251::encode(line);
        bytes += LineEnd;
    }
    return bytes;
}

QList<QStringList> receiptRows(const ReceiptTable& table, qint32 recordCount,
                               const std::optional<ReportFilter>& period) {
    QList<QStringList> rows;
    const auto cellsOf = [&table](qint32 row) {
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column)
            cells << table.cell(column, row);
        return cells;
    };
    // Row 0 holds the titles the grid shows over its columns.
    rows << cellsOf(0);
    // The filter applies to receipts only, so the result holds the title row even when no receipt
    // matches.
    for (qint32 row = 1; row <= recordCount; ++row)
        if (!period || issuedIn(table.cell(ColIssued, row), *period))
            rows << cellsOf(row);
    return rows;
}
