// The warranty terms dialog: what "Ok" writes to garant.dat, what "Отмена" keeps, the font
// button, and the window as the master sees it.
#include "platform/codepage1251.h"
#include "register/font_file.h"
#include "register/main_window.h"
#include "settings/warranty_terms.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/tab_order.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
QByteArray crlfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += cp1251::encode(line) + "\r\n";
    return bytes;
}

// Opens the dialog the way the menu does and runs `inside` while it is shown.
int openAndDo(WarrantyTermsDialog& form, RecordingDialogs& ui,
              const std::function<void()>& inside) {
    ui.onModal = [&inside](QDialog& dialog) {
        inside();
        return dialog.isVisible() ? -1 : dialog.result();
    };
    form.openFromMainWindow();
    const int result = form.result();
    ui.onModal = nullptr;
    return result;
}

bool noWindowLeftOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return false;
    return true;
}
} // namespace

class WarrantyTermsTest : public QObject {
    Q_OBJECT
private slots:
    void okWritesEveryDisplayedLine_data();
    void okWritesEveryDisplayedLine();
    void okReplacesTheFileWhateverItsLetterCase();
    void aFailedWriteIsShownAndTheDialogStaysOpen();
    void cancelWritesNothingAndKeepsTheText();
    void aParagraphWiderThanTheMemoIsWrittenAsItsLines();
    void fontButton();
    void aFailedFontFileWriteIsShownAndTheFontKept();
    void enterPressesTheFocusedButton();
    void layout();
    void tabWalksFromTheMemoToTheButtons();
    void cleanup() { QVERIFY(noWindowLeftOpen()); }
};

void WarrantyTermsTest::okWritesEveryDisplayedLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("two lines") << QStringLiteral("Гарантия 6 месяцев.\nБез следов вскрытия.")
                               << crlfLines({"Гарантия 6 месяцев.", "Без следов вскрытия."});
    QTest::newRow("an empty first line is written too")
        << QStringLiteral("\nГарантия 6 месяцев.") << crlfLines({"", "Гарантия 6 месяцев."});
    QTest::newRow("empty lines in the middle")
        << QStringLiteral("а\n\n\nб") << crlfLines({"а", "", "", "б"});
    QTest::newRow("the empty line after a last line end is not a line")
        << QStringLiteral("Гарантия.\n") << crlfLines({"Гарантия."});
    QTest::newRow("an empty memo leaves an empty file") << QString() << QByteArray();
}

void WarrantyTermsTest::okWritesEveryDisplayedLine() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, expected);
    WorkDir dir;
    dir.write("garant.dat", crlfLines({"старый текст", "ещё строка"}));
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog form(main);
    ui.calls.clear(); // the main window's own start is not the dialog's
    const int result = openAndDo(form, ui, [&] {
        form.termsMemo->setPlainText(typed);
        form.okButton->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(dir.exists("garant.dat"));
    QCOMPARE(dir.read("garant.dat"), expected);
    QCOMPARE(ui.errors(), QStringList());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"garant.dat"});
}

void WarrantyTermsTest::okReplacesTheFileWhateverItsLetterCase() {
    WorkDir dir;
    dir.write("Garant.DAT", crlfLines({"старый текст"}));
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog form(main);
    ui.calls.clear(); // the main window's own start is not the dialog's
    openAndDo(form, ui, [&] {
        form.termsMemo->setPlainText(QStringLiteral("новый текст"));
        form.okButton->click();
    });
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Garant.DAT"});
    QCOMPARE(dir.read("Garant.DAT"), crlfLines({"новый текст"}));
}

void WarrantyTermsTest::aFailedWriteIsShownAndTheDialogStaysOpen() {
    WorkDir dir;
    // A directory where the file should be: nothing can replace it.
    QVERIFY(QDir(dir.path()).mkdir("garant.dat"));
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog form(main);
    ui.calls.clear(); // the main window's own start is not the dialog's
    bool openAfterOk = false;
    openAndDo(form, ui, [&] {
        form.termsMemo->setPlainText(QStringLiteral("Гарантия."));
        form.okButton->click();
        openAfterOk = form.isVisible();
        form.cancelButton->click();
    });
    QVERIFY(openAfterOk);
    QCOMPARE(ui.errors().size(), 1);
    QVERIFY2(ui.errors().first().endsWith('.') && ui.errors().first().size() > 1,
             qPrintable(ui.errors().first()));
    QCOMPARE(form.termsMemo->toPlainText(), QStringLiteral("Гарантия."));
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void WarrantyTermsTest::cancelWritesNothingAndKeepsTheText() {
    WorkDir dir;
    dir.write("garant.dat", crlfLines({"старый текст"}));
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog form(main);
    ui.calls.clear(); // the main window's own start is not the dialog's
    form.termsMemo->setPlainText(QStringLiteral("старый текст"));
    const int result = openAndDo(form, ui, [&] {
        form.termsMemo->setPlainText(QStringLiteral("набрано и отменено"));
        form.cancelButton->click();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(dir.read("garant.dat"),
             QByteArray("\xf1\xf2\xe0\xf0\xfb\xe9 \xf2\xe5\xea\xf1\xf2\r\n"));
    // Reopening does not refill the memo: the card prints what was typed.
    QString shownOnReopen;
    openAndDo(form, ui, [&] {
        shownOnReopen = form.termsMemo->toPlainText();
        form.cancelButton->click();
    });
    QCOMPARE(shownOnReopen, QStringLiteral("набрано и отменено"));
    QCOMPARE(ui.calls, QStringList({"modal: WarrantyTermsDialog", "modal: WarrantyTermsDialog"}));
}

void WarrantyTermsTest::aParagraphWiderThanTheMemoIsWrittenAsItsLines() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog form(main);
    ui.calls.clear(); // the main window's own start is not the dialog's
    QString paragraph;
    for (int i = 1; i <= 40; ++i)
        paragraph += QStringLiteral("слово%1 ").arg(i);
    paragraph = paragraph.trimmed();
    openAndDo(form, ui, [&] {
        form.termsMemo->setPlainText(QStringLiteral("Первая.\n") + paragraph);
        form.okButton->click();
    });
    const QStringList written =
        cp1251::decode(dir.read("garant.dat")).split(QStringLiteral("\r\n"));
    // The paragraph is far wider than the memo: it comes back as several lines that,
    // joined, are the paragraph again, and each fits the memo's width.
    QVERIFY2(written.size() >= 4, qPrintable(written.join('|')));
    QCOMPARE(written.first(), QStringLiteral("Первая."));
    QCOMPARE(written.last(), QString());
    const QStringList wrapped = written.mid(1, written.size() - 2);
    QCOMPARE(wrapped.join(QString()).remove(' '), QString(paragraph).remove(' '));
    const QFontMetrics metrics(form.termsMemo->font());
    for (const QString& line : wrapped)
        QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= form.termsMemo->width(),
                 qPrintable(line));
}

void WarrantyTermsTest::fontButton() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog form(main);
    ui.calls.clear(); // the main window's own start is not the dialog's
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(14);
    arial.setBold(true);
    ui.fontAnswers << FontChoice{arial, QColor(Qt::red)} << std::nullopt;
    bool writtenAfterConfirm = false, writtenAfterCancel = false;
    openAndDo(form, ui, [&] {
        form.termsFontButton->click(); // confirmed
        writtenAfterConfirm = dir.exists("font.dat");
        QFile::remove(dir.file("font.dat"));
        form.termsFontButton->click(); // cancelled
        writtenAfterCancel = dir.exists("font.dat");
        form.cancelButton->click();
    });
    QCOMPARE(ui.calls, QStringList({"modal: WarrantyTermsDialog", "font", "font"}));
    // The dialog first opens on its own font, then on the font last confirmed in it.
    QCOMPARE(ui.fontInitials.size(), 2);
    QCOMPARE(ui.fontInitials[0].font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(ui.fontInitials[0].font.pixelSize(), 11);
    QCOMPARE(ui.fontInitials[1].font, arial);
    QCOMPARE(ui.fontInitials[1].color, QColor(Qt::red));
    // The memo took the confirmed font and colour, and a cancelled dialog left them alone.
    QCOMPARE(form.termsMemo->font(), arial);
    QCOMPARE(form.termsMemo->palette().color(QPalette::Text), QColor(Qt::red));
    // The font file is written either way, the terms font in its second entry.
    QVERIFY(writtenAfterConfirm);
    QVERIFY(writtenAfterCancel);
    const std::optional<FontRecord> record = decodeFontRecord(dir.read("font.dat"));
    QVERIFY(record);
    const FontEntry& terms = record->entries[TermsFontSlot];
    QCOMPARE(terms.face, QStringLiteral("Arial"));
    QCOMPARE(terms.height, -19);      // 14 pt at 96 pixels per inch
    QCOMPARE(terms.style, quint8(1)); // bold
    QCOMPARE(terms.charset, quint8(204));
    QCOMPARE(record->colors[TermsFontSlot], quint32(0x0000FF)); // red in the low byte
}

void WarrantyTermsTest::aFailedFontFileWriteIsShownAndTheFontKept() {
    WorkDir dir;
    QVERIFY(QDir(dir.path()).mkdir("font.dat"));
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog form(main);
    ui.calls.clear();
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(14);
    ui.fontAnswers << FontChoice{arial, QColor(Qt::blue)};
    openAndDo(form, ui, [&] {
        form.termsFontButton->click();
        form.cancelButton->click();
    });
    QCOMPARE(ui.calls.size(), 3);
    QCOMPARE(ui.calls.mid(0, 2), QStringList({"modal: WarrantyTermsDialog", "font"}));
    QVERIFY2(ui.calls[2].startsWith("error: ") && ui.calls[2].endsWith('.'),
             qPrintable(ui.calls[2]));
    QCOMPARE(form.termsMemo->font(), arial);
}

// As on any dialog of the desktop, a button that has the focus (reached with Tab from the
// memo) answers Enter; the dialog has no default button that Enter would press instead.
void WarrantyTermsTest::enterPressesTheFocusedButton() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog form(main);
    form.termsMemo->setPlainText(QStringLiteral("Гарантия 12 месяцев."));
    QVERIFY(!form.okButton->isDefault() && !form.cancelButton->isDefault() &&
            !form.termsFontButton->isDefault());
    const int cancelled = openAndDo(form, ui, [&] {
        form.cancelButton->setFocus();
        QTest::keyClick(form.cancelButton, Qt::Key_Return);
    });
    QCOMPARE(cancelled, int(QDialog::Rejected));
    QVERIFY(!QFile::exists(dir.file("garant.dat")));
    const int accepted = openAndDo(form, ui, [&] {
        form.okButton->setFocus();
        QTest::keyClick(form.okButton, Qt::Key_Enter);
    });
    QCOMPARE(accepted, int(QDialog::Accepted));
    QCOMPARE(dir.read("garant.dat"), crlfLines({"Гарантия 12 месяцев."}));
}

void WarrantyTermsTest::layout() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog form(main);
    ui.calls.clear(); // the main window's own start is not the dialog's
    QCOMPARE(form.objectName(), QStringLiteral("WarrantyTermsDialog"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Настройка гарантийного талона"));
    QCOMPARE(main.attached.termsMemo, form.termsMemo);
    QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form.font().pixelSize(), 11);

    QCOMPARE(form.termsMemo->size(), QSize(529, 537));
    QCOMPARE(form.termsMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(form.termsMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(form.termsMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A fixed window keeps the memo's width, and with it where the terms wrap.
    QCOMPARE(form.minimumSize(), form.maximumSize());

    const QRect memo = form.termsMemo->geometry();
    QCOMPARE(form.termsLabel->text(), QStringLiteral("Гарантийные обязательства"));
    QCOMPARE(form.termsLabel->buddy(), form.termsMemo);
    QVERIFY(form.termsLabel->geometry().bottom() < memo.top());
    QCOMPARE(form.termsLabel->geometry().center().x(), memo.center().x());
    QVERIFY(form.termsLabel->alignment() & Qt::AlignHCenter);

    QCOMPARE(form.termsFontButton->text(), QStringLiteral("Шрифт"));
    QVERIFY(form.termsFontButton->geometry().top() > memo.bottom());
    QCOMPARE(form.termsFontButton->geometry().center().x(), memo.center().x());

    QCOMPARE(form.okButton->text(), QStringLiteral("Ok"));
    QCOMPARE(form.cancelButton->text(), QStringLiteral("Отмена"));
    QVERIFY(form.okButton->geometry().right() < form.termsFontButton->geometry().left());
    QVERIFY(form.cancelButton->geometry().left() > form.termsFontButton->geometry().right());
    for (QPushButton* button : {form.okButton, form.cancelButton}) {
        QVERIFY(button->geometry().top() > memo.bottom());
        QVERIFY(button->geometry().bottom() < form.height());
        QCOMPARE(button->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(button->font().pixelSize(), 21);
        QVERIFY(button->font().bold() && button->font().italic());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->iconSize(), QSize(32, 32));
    }
    // None of the three becomes the default when it gets the focus: Enter is theirs alone.
    for (QPushButton* button : {form.okButton, form.cancelButton, form.termsFontButton})
        QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
}

void WarrantyTermsTest::tabWalksFromTheMemoToTheButtons() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog form(main);
    QCOMPARE(tabOrder(form), (QList<QWidget*>{form.termsMemo, form.termsFontButton, form.okButton,
                                              form.cancelButton}));
}

QTEST_MAIN(WarrantyTermsTest)
#include "tst_warranty_terms.moc"
