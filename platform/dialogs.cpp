#include "platform/dialogs.h"

#include "platform/font_colour_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QUrl>

namespace {
QString caption() {
    return QStringLiteral("Zavlin");
}

QWidget* activeParent() {
    return QApplication::activeWindow();
}

// A printout is printed whole: the print dialog offers the printer, its properties, the copies
// and a PDF file, never a range of pages or a selection. Qt's own dialog (not the Windows one)
// shows its page choices whatever its options say, "Страницы с … по …" among them, so they
// are taken away once it is shown, with "all pages" chosen in them.
class WholePrintoutDialog final : public QPrintDialog {
public:
    WholePrintoutDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
        setOption(QAbstractPrintDialog::PrintPageRange, false);
        setOption(QAbstractPrintDialog::PrintSelection, false);
        setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    }
    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        if (auto* all = findChild<QRadioButton*>(QStringLiteral("printAll")))
            all->setChecked(true);
        if (QWidget* pageChoices = findChild<QWidget*>(QStringLiteral("gbPrintRange")))
            pageChoices->hide();
    }
};

class QtDialogs final : public Dialogs {
public:
    void message(const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, caption(), text, QMessageBox::Ok, activeParent());
        box.exec();
    }
    bool confirm(const QString& text) override {
        QMessageBox box(QMessageBox::Question, caption(), text,
                        QMessageBox::Yes | QMessageBox::Cancel, activeParent());
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    void error(const QString& text) override {
        QMessageBox box(QMessageBox::Critical, caption(), text, QMessageBox::Ok, activeParent());
        box.exec();
    }
    int showModal(QDialog& dialog) override { return dialog.exec(); }
    std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget* parent) override {
        FontColourDialog dialog(initial.font, initial.color, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return FontChoice{dialog.selectedFont(), dialog.selectedColor()};
    }
    std::optional<QColor> chooseColor(const QColor& initial, QWidget* parent) override {
        const QColor color = QColorDialog::getColor(initial, parent);
        if (!color.isValid())
            return std::nullopt;
        return color;
    }
    bool choosePrinter(QPrinter& printer, QWidget* parent) override {
        // The whole printout on every page: no page range, no selection (a range left in the
        // printer by anything else is dropped as well).
        printer.setPrintRange(QPrinter::AllPages);
        WholePrintoutDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    std::optional<SaveChoice> chooseSaveFile(const QString& caption, const QString& suggestedPath,
                                             const QStringList& types, QWidget* parent) override {
        QFileDialog dialog(parent, caption, suggestedPath);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(types);
        dialog.setDefaultSuffix(QFileInfo(suggestedPath).suffix());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return SaveChoice{dialog.selectedFiles().constFirst(),
                          std::max(0, int(types.indexOf(dialog.selectedNameFilter())))};
    }
    QString chooseFolder(const QString& initial, QWidget* parent) override {
        return QFileDialog::getExistingDirectory(parent, QString(), initial);
    }
    void openUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

Dialogs* replacementDialogs = nullptr;
} // namespace

Dialogs& dialogs() {
    static QtDialogs real;
    return replacementDialogs ? *replacementDialogs : real;
}

void setDialogs(Dialogs* replacement) {
    replacementDialogs = replacement;
}
