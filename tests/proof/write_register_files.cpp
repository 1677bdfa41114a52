// Writes the five register files of one sample shop into the working directory, through the
// program's own saving code, as the master's commands do: the sample register, the table's
// and the footer's fonts chosen in the font dialog, the status colours, the receipt footer
// and the warranty terms. The Linux and the Windows build of this program must write the same
// bytes (compare_with_linux.sh).
#include "register/main_window.h"
#include "settings/receipt_settings.h"
#include "settings/warranty_terms.h"
#include "tests/proof/sample_register.h"
#include "tests/support/recording_dialogs.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RecordingDialogs recording;
    MainWindow main;
    recording.calls.clear(); // a first start in an empty folder says there is no register yet
    sample::fill(main, 5);
    main.saveRegister();

    QFont tableFont(QStringLiteral("Times New Roman"));
    tableFont.setPixelSize(16);
    tableFont.setBold(true);
    recording.fontAnswers << FontChoice{tableFont, QColor(0x12, 0x34, 0x56)};
    main.chooseTableFont();

    main.colours.inRepair = 0x00FFEEDD;
    main.colours.issued = 0x00808080;
    main.colours.rowFill = 1;
    main.saveColours();

    ReceiptSettingsDialog receiptSettings(main);
    QFont footerFont(QStringLiteral("MS Sans Serif"));
    footerFont.setPixelSize(11);
    footerFont.setItalic(true);
    recording.fontAnswers << FontChoice{footerFont, QColor(0x80, 0, 0)};
    receiptSettings.chooseFooterFont();
    receiptSettings.footerMemo->setPlainText(
        QStringLiteral("Спасибо за обращение!\nГарантия на работу — 30 дней."));
    receiptSettings.saveSettings();

    WarrantyTermsDialog terms(main);
    terms.termsMemo->setPlainText(QStringLiteral(
        "Гарантия не распространяется\nна телефоны со следами влаги.\n\nСрок ремонта 14 дней."));
    terms.saveTerms();

    if (recording.calls != QStringList{QStringLiteral("font"), QStringLiteral("font")}) {
        std::fprintf(stderr, "write_register_files: %s\n",
                     qPrintable(recording.calls.join(QLatin1Char('|'))));
        return 1;
    }
    return 0;
}
