/*
 * Supplies the header captions of the receipt table by column number. At start-up the main window
 * copies them into grid row 0, and the table's headerData serves them to the view from there.
 */
#include "register/receipt_columns.h"

QString columnHeaderText(int column) {
    // Matched to Column by position alone: entry 9, "Дата возврата", heads ColIssued. An entry
    // left out would still compile and leave a null pointer at the end.
    static const std::array<const char*, ColumnCount> texts = {"№ кв.",
                                                               "ФИО",
                                                               "№ тел",
                                                               "Модель телефона",
                                                               "IMEI",
                                                               "№ АКБ",
                                                               "Неисправность",
                                                               "Дата приема",
                                                               "Ор Цена",
                                                               "Дата возврата",
                                                               "Гот.",
                                                               "Коплект",
                                                               "Себестоим",
                                                               "Цена",
                                                               "Кв",
                                                               "Гарантия",
                                                               "Выполненые работы"};
    // Checked before the cast below, which would turn -1 into a huge index.
    if (column < 0 || column >= ColumnCount)
        return {};
    return QString::fromUtf8(texts[static_cast<size_t>(column)]);
}
