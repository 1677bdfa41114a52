#pragma once
// How the receipt table's changes reach storage. The table stays the one place the windows
// read and write receipts; after each change the main window tells the store what changed,
// and the store writes what that needs: a record, or the whole register. A store shared by
// several workstations (a database server) could stand behind the same operations.
#include "register/register_file.h"

class ReceiptTable;

// The register as a whole save takes it: grid rows 1, 2, ... up to the first one whose
// receipt number is empty, each with the settings every record carries.
class RegisterRows {
public:
    RegisterRows(const ReceiptTable& table, const RegisterSettings& settings)
        : m_table(table), m_settings(settings) {}
    // The cells of grid row `row` (from 1), or nullptr when the register ends before it.
    const RecordCells* row(int row) const;
    const RegisterSettings& settings() const { return m_settings; }

private:
    const ReceiptTable& m_table;
    RegisterSettings m_settings;
};

class RegisterStore {
public:
    virtual ~RegisterStore() = default;

    // At start-up, before the register is read: finishes or undoes a change a crash
    // interrupted, so what is read is the register before that change or after it.
    virtual void recover() = 0;
    // The register was read whole into the table. `asStored` tells whether the table's rows
    // and settings are exactly what the store holds (false, for instance, when another
    // program wrote the register in its own way): only then may the next change write just
    // what changed.
    virtual void loaded(const RegisterRows& rows, bool asStored) = 0;

    // Each change returns false when it failed; the user is told by the caller. A failed
    // change leaves the stored register as it was before (or, after a crash, as the change
    // left it), and the next change stores the whole table again.
    //
    // A new receipt was added as grid row `row`, the last.
    virtual bool appendReceipt(const RegisterRows& rows, int row) = 0;
    // Grid row `row` changed (an edit, an issue, the readiness, a printed mark).
    virtual bool rewriteReceipt(const RegisterRows& rows, int row) = 0;
    // The receipt at grid row `row` was deleted; the rows below it have moved up.
    virtual bool deleteReceipt(const RegisterRows& rows, int row) = 0;
    // Anything else: the settings changed, or the table is to be stored whole.
    virtual bool replaceAll(const RegisterRows& rows) = 0;
};
