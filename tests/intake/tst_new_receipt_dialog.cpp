#include "intake/editable_list.h"
#include "intake/new_receipt_dialog.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "tests/intake/typing.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_ui.h"
#include "tests/support/work_dir.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
const QString PhoneMessage = QStringLiteral(
    "Введите номер телефона клиента! Если у клиента нет контактного номера телефона, "
    "введите в поле символ \"-\"");

// The main window and the dialog as the program makes them, in a directory of their own.
struct Fixture {
    WorkDir dir;
    RecordingUi ui;
    FakeClock clock;
    TForm1 main;
    TForm2 dialog{main, &main};
    QStringList prompts; // the print prompt's showings, by the dialog's visibility then

    Fixture() {
        ui.calls.clear(); // start-up's own messages belong to the main window's tests
        main.TodayText = QStringLiteral("22.12.2026");
        dialog.setPrintPromptAction([this](QDialog& shownOver) {
            prompts << (shownOver.isVisible() ? "over the open dialog" : "after it closed");
        });
    }
    // The dialog opened by "Новый", with the test's steps run while it is on screen.
    void open(const std::function<void()>& steps) {
        ui.onModal = [steps](QDialog&) {
            steps();
            return 0;
        };
        dialog.prepareAndShow();
    }
    void fillValid() {
        typeText(dialog.Edit1, QStringLiteral("Петров Пётр"));
        typeText(dialog.Edit2, QStringLiteral("8-900-555.12"));
        typeText(dialog.Edit4, QStringLiteral("3310"));
        typeText(dialog.Edit5, QStringLiteral("35-1234"));
    }
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells << main.cell(c, r);
        return cells;
    }
};

QString nameOf(const QWidget* w) {
    return w ? w->objectName() : QStringLiteral("<none>");
}
} // namespace

class NewReceiptDialogTest : public QObject {
    Q_OBJECT
private slots:
    void controlsAsDesigned();
    void listsAndStartState();
    void tabOrderFollowsTheBoxes();
    void digitBoxesTakeOnlyDigitsDashAndDot_data();
    void digitBoxesTakeOnlyDigitsDashAndDot();
    void otherBoxesTakeEverything();
    void enterChain_data();
    void enterChain();
    void enterInThePriceBoxAcceptsTheReceipt();
    void enterElsewhereAnswersOnlyOnAFocusedButton();
    void manufacturerBoxFollowsItsText();
    void faultBoxFollowsItsSelectedItem();
    void preparationResetsOnlyWhatItShould();
    void preparationOnScreenOnlyRefreshes();
    void checksInOrderWithFocusAndMessage();
    void checkSixShowsTheHiddenFaultBox();
    void completeIntakeWritesTheRowInOrder();
    void handTypedTextsAndKitCodes();
    void twoReceiptsInARow();
    void cancelAndCloseWriteNothing();
    void boxesStopAtWhatTheRegisterKeeps();
    void noWindowIsLeftOpen();
};

void NewReceiptDialogTest::controlsAsDesigned() {
    Fixture f;
    TForm2& d = f.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Новая квитанция"));
    QCOMPARE(d.size(), QSize(605, 305));
    QCOMPARE(d.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(d.font().pointSize(), 8);
    QCOMPARE(d.Label10->font().family(), QStringLiteral("Palatino Linotype"));
    QCOMPARE(d.Label10->font().pixelSize(), 19);
    QVERIFY(d.Label10->font().bold() && d.Label10->font().italic());
    QCOMPARE(d.Label10->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(d.Label9->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(d.Label9->font().pixelSize(), 19);
    QVERIFY(d.Label9->font().bold() && d.Label9->font().italic());
    QVERIFY(d.ComboBox1->font().bold());
    QVERIFY(d.ComboBox2->font().bold());
    for (QPushButton* b : {d.BitBtn1, d.BitBtn2}) {
        QCOMPARE(b->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(b->font().pixelSize(), 19);
        QVERIFY(b->font().bold() && b->font().italic());
        QVERIFY(!b->icon().isNull());
    }
    QCOMPARE(d.BitBtn1->text(), QStringLiteral("ОК"));
    QCOMPARE(d.BitBtn2->text(), QStringLiteral("Отмена"));
    QCOMPARE(d.CheckBox1->text(), QStringLiteral("Телефон"));
    QCOMPARE(d.CheckBox2->text(), QStringLiteral("АКБ"));
    QCOMPARE(d.CheckBox3->text(), QStringLiteral("Зарядка"));

    const QList<QPair<QWidget*, QString>> labelled = {{d.Edit1, "Ф.И.О."},
                                                      {d.Edit2, "Контактный телефон"},
                                                      {d.ComboBox1, "Производитель"},
                                                      {d.Edit4, "Модель"},
                                                      {d.Edit5, "IMEI"},
                                                      {d.Edit6, "№ АКБ"},
                                                      {d.ComboBox2, "Неисправность"},
                                                      {d.Edit8, "Ориентировочная\nцена"}};
    QMap<QWidget*, QString> buddies;
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->buddy())
            buddies[l->buddy()] = l->text();
    for (const auto& [box, text] : labelled)
        QCOMPARE(buddies.value(box), text);
    QVERIFY(!buddies.contains(d.Edit3));
    QVERIFY(!buddies.contains(d.Edit7));
    for (QWidget* w : {static_cast<QWidget*>(d.Label10), static_cast<QWidget*>(d.Edit1),
                       static_cast<QWidget*>(d.ComboBox2), static_cast<QWidget*>(d.BitBtn2)})
        QCOMPARE(d.findChild<QWidget*>(w->objectName()), w);
}

void NewReceiptDialogTest::listsAndStartState() {
    Fixture f;
    TForm2& d = f.dialog;
    QCOMPARE(d.ComboBox1->count(), 15);
    QCOMPARE(d.ComboBox1->itemText(0), QStringLiteral("Nokia"));
    QCOMPARE(d.ComboBox1->itemText(14), QStringLiteral("другой"));
    QCOMPARE(d.ComboBox2->count(), 14);
    QCOMPARE(d.ComboBox2->itemText(0), QStringLiteral("не вкл."));
    QCOMPARE(d.ComboBox2->itemText(13), QStringLiteral("другое"));
    QCOMPARE(d.ComboBox1->itemIndex(), 0);
    QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("Nokia"));
    QCOMPARE(d.ComboBox2->itemIndex(), 0);
    QCOMPARE(d.ComboBox2->currentText(), QStringLiteral("не вкл."));
    QVERIFY(d.Edit3->isHidden());
    QVERIFY(d.Edit7->isHidden());
    QVERIFY(d.CheckBox1->isChecked());
    QVERIFY(d.CheckBox2->isChecked());
    QVERIFY(!d.CheckBox3->isChecked());
    QVERIFY(d.Label11->text().isEmpty());
    QCOMPARE(f.main.attached.currencyLabel, d.Label11);
}

void NewReceiptDialogTest::tabOrderFollowsTheBoxes() {
    Fixture f;
    TForm2& d = f.dialog;
    d.Edit3->show();
    d.Edit7->show();
    d.show();
    const QList<QWidget*> order = {d.Edit1,     d.Edit2,     d.ComboBox1, d.Edit3,   d.Edit4,
                                   d.Edit5,     d.Edit6,     d.ComboBox2, d.Edit7,   d.Edit8,
                                   d.CheckBox1, d.CheckBox2, d.CheckBox3, d.BitBtn1, d.BitBtn2};
    QStringList walked;
    QWidget* w = d.Edit1;
    for (qsizetype i = 0; i < order.size(); ++i) {
        walked << nameOf(w);
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(&d) || w->focusProxy());
    }
    QStringList expected;
    for (QWidget* o : order)
        expected << o->objectName();
    QCOMPARE(walked, expected);
    d.hide();
}

void NewReceiptDialogTest::digitBoxesTakeOnlyDigitsDashAndDot_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("phone") << "Edit2";
    QTest::newRow("IMEI") << "Edit5";
    QTest::newRow("price") << "Edit8";
}

void NewReceiptDialogTest::digitBoxesTakeOnlyDigitsDashAndDot() {
    QFETCH(QString, box);
    Fixture f;
    auto* edit = f.dialog.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    typeText(edit, QStringLiteral("1a-Б.2 ,+3"));
    QCOMPARE(edit->text(), QStringLiteral("1-.23"));
    // Control characters typed never reach the box.
    for (const char* control : {"\x01", "\x08", "\t", "\x1b", "\x7f"})
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromLatin1(control),
                            Qt::NoModifier);
    QCOMPARE(edit->text(), QStringLiteral("1-.23"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("1-.2"));
    // Pasted text is filtered the same way, wherever the cursor stands.
    edit->setCursorPosition(1);
    pasteInto(edit, QStringLiteral("9x\t8\nй7"));
    QCOMPARE(edit->text(), QStringLiteral("1987-.2"));
    QCOMPARE(edit->cursorPosition(), 4);
    edit->selectAll();
    pasteInto(edit, QStringLiteral("abc"));
    QCOMPARE(edit->text(), QString());
}

void NewReceiptDialogTest::otherBoxesTakeEverything() {
    Fixture f;
    for (QLineEdit* edit :
         {f.dialog.Edit1, f.dialog.Edit3, f.dialog.Edit4, f.dialog.Edit6, f.dialog.Edit7}) {
        typeText(edit, QStringLiteral("Ab 1-.Ж"));
        QCOMPARE(edit->text(), QStringLiteral("Ab 1-.Ж"));
    }
}

void NewReceiptDialogTest::enterChain_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");
    QTest::newRow("name filled") << "Edit1" << true << "Edit2"
                                 << "";
    QTest::newRow("name empty") << "Edit1" << false << "Edit1"
                                << "Введите Ф.И.О.";
    QTest::newRow("phone filled") << "Edit2" << true << "ComboBox1"
                                  << "";
    QTest::newRow("phone empty") << "Edit2" << false << "Edit2" << PhoneMessage;
    QTest::newRow("manufacturer list") << "ComboBox1" << true << "Edit4"
                                       << "";
    QTest::newRow("hand-typed manufacturer filled") << "Edit3" << true << "Edit4"
                                                    << "";
    QTest::newRow("hand-typed manufacturer empty") << "Edit3" << false << "Edit3"
                                                   << "Введите производителя телефона";
    QTest::newRow("model filled") << "Edit4" << true << "Edit5"
                                  << "";
    QTest::newRow("model empty") << "Edit4" << false << "Edit4"
                                 << "Введите модель телефона";
    QTest::newRow("IMEI filled") << "Edit5" << true << "Edit6"
                                 << "";
    QTest::newRow("IMEI empty") << "Edit5" << false << "Edit5"
                                << "Введите IMEI";
    QTest::newRow("battery filled") << "Edit6" << true << "ComboBox2"
                                    << "";
    QTest::newRow("battery empty") << "Edit6" << false << "ComboBox2"
                                   << "";
    QTest::newRow("fault list") << "ComboBox2" << true << "Edit8"
                                << "";
    QTest::newRow("hand-typed fault filled") << "Edit7" << true << "Edit8"
                                             << "";
    QTest::newRow("hand-typed fault empty") << "Edit7" << false << "Edit7"
                                            << "Введите неисправность";
}

void NewReceiptDialogTest::enterChain() {
    QFETCH(QString, box);
    QFETCH(bool, filled);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    Fixture f;
    TForm2& d = f.dialog;
    d.Edit3->show();
    d.Edit7->show();
    d.show();
    auto* w = d.findChild<QWidget*>(box);
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && filled)
        typeText(edit, QStringLiteral("1"));
    pressEnter(w);
    QCOMPARE(nameOf(d.focusWidget()), focus);
    QCOMPARE(f.ui.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.main.RecordCount, 0);
    d.hide();
}

void NewReceiptDialogTest::enterInThePriceBoxAcceptsTheReceipt() {
    Fixture f;
    f.open([&] {
        f.fillValid();
        pressEnter(f.dialog.Edit8);
        QVERIFY(!f.dialog.isVisible());
    });
    QCOMPARE(f.main.RecordCount, 1);
    QCOMPARE(f.main.cell(ColEstimate, 1), QString());
    QCOMPARE(f.ui.messages(), QStringList());
    QCOMPARE(f.prompts, QStringList{"over the open dialog"});
}

void NewReceiptDialogTest::enterElsewhereAnswersOnlyOnAFocusedButton() {
    Fixture f;
    f.open([&] {
        f.fillValid();
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        // No default button: Enter on a check box neither accepts nor cancels.
        f.dialog.CheckBox3->setFocus();
        QTest::keyClick(f.dialog.CheckBox3, Qt::Key_Return);
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.main.RecordCount, 0);
        f.dialog.BitBtn2->setFocus();
        QTest::keyClick(f.dialog.BitBtn2, Qt::Key_Return);
        QVERIFY(!f.dialog.isVisible());
    });
    QCOMPARE(f.main.RecordCount, 0);
    f.open([&] {
        f.fillValid();
        f.dialog.BitBtn1->setFocus();
        QTest::keyClick(f.dialog.BitBtn1, Qt::Key_Enter);
    });
    QCOMPARE(f.main.RecordCount, 1);
}

void NewReceiptDialogTest::manufacturerBoxFollowsItsText() {
    Fixture f;
    TForm2& d = f.dialog;
    d.show();
    pickItem(d.ComboBox1, 14);
    QVERIFY(d.Edit3->isVisible());
    QCOMPARE(nameOf(d.focusWidget()), QStringLiteral("Edit3"));
    pickItem(d.ComboBox1, 3);
    QVERIFY(d.Edit3->isHidden());
    // The text counts: typing the word opens the box as picking it does.
    d.ComboBox1->lineEdit()->clear();
    typeText(d.ComboBox1, QStringLiteral("друго"));
    QVERIFY(d.Edit3->isHidden());
    typeText(d.ComboBox1, QStringLiteral("й"));
    QVERIFY(d.Edit3->isVisible());
    QCOMPARE(nameOf(d.focusWidget()), QStringLiteral("Edit3"));
    typeText(d.ComboBox1, QStringLiteral("!"));
    QVERIFY(d.Edit3->isHidden());
    d.hide();
}

void NewReceiptDialogTest::faultBoxFollowsItsSelectedItem() {
    Fixture f;
    TForm2& d = f.dialog;
    d.show();
    pickItem(d.ComboBox2, 13);
    QVERIFY(d.Edit7->isVisible());
    QCOMPARE(nameOf(d.focusWidget()), QStringLiteral("Edit7"));
    pickItem(d.ComboBox2, 1);
    QVERIFY(d.Edit7->isHidden());
    // Typed, the word selects no item, and the box stays hidden also after focus moves on.
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.ComboBox2->setFocus();
    QVERIFY(d.ComboBox2->hasFocus());
    d.ComboBox2->lineEdit()->clear();
    typeText(d.ComboBox2, QStringLiteral("другое"));
    QVERIFY(d.Edit7->isHidden());
    QCOMPARE(d.ComboBox2->itemIndex(), -1);
    d.Edit8->setFocus();
    QCOMPARE(d.ComboBox2->itemIndex(), -1);
    QVERIFY(d.Edit7->isHidden());
    QVERIFY(d.Edit8->hasFocus());
    QCOMPARE(d.ComboBox2->currentText(), QStringLiteral("другое"));
    d.hide();
}

void NewReceiptDialogTest::preparationResetsOnlyWhatItShould() {
    Fixture f;
    TForm2& d = f.dialog;
    f.clock.set(QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
    f.main.NextReceiptNo = 17;
    d.Label11->setText(QStringLiteral("грн"));
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        e->setText(QStringLiteral("1"));
    d.ComboBox1->selectItem(5);
    d.ComboBox2->selectItem(13);
    d.Edit3->show();
    d.Edit7->show();
    d.CheckBox1->setChecked(false);
    d.CheckBox3->setChecked(true);
    QString shown;
    f.open([&] {
        shown = d.Label10->text() + " | " + d.Label9->text();
        for (QLineEdit* e :
             {d.Edit1, d.Edit2, d.Edit3, d.Edit4, d.Edit5, d.Edit6, d.Edit7, d.Edit8})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("Nokia"));
        QCOMPARE(d.ComboBox1->itemIndex(), 0);
        QCOMPARE(d.ComboBox2->currentText(), QStringLiteral("не вкл."));
        QCOMPARE(d.ComboBox2->itemIndex(), 0);
        // The program's own selection runs no change handling.
        QVERIFY(d.Edit3->isVisible());
        QVERIFY(d.Edit7->isVisible());
        QVERIFY(!d.CheckBox1->isChecked());
        QVERIFY(d.CheckBox2->isChecked());
        QVERIFY(d.CheckBox3->isChecked());
        QCOMPARE(d.Label11->text(), QStringLiteral("грн"));
    });
    QCOMPARE(shown, QStringLiteral("Квитанция №17 | от 05.01.2027"));
    QCOMPARE(f.ui.calls, QStringList{"modal: Form2"});
}

void NewReceiptDialogTest::preparationOnScreenOnlyRefreshes() {
    Fixture f;
    f.open([&] {
        typeText(f.dialog.Edit1, QStringLiteral("Иванов"));
        f.main.NextReceiptNo = 40;
        f.dialog.prepareAndShow();
        QVERIFY(f.dialog.Edit1->text().isEmpty());
        QCOMPARE(f.dialog.Label10->text(), QStringLiteral("Квитанция №40"));
    });
    QCOMPARE(f.ui.calls, QStringList{"modal: Form2"});
}

void NewReceiptDialogTest::checksInOrderWithFocusAndMessage() {
    Fixture f;
    TForm2& d = f.dialog;
    f.open([&] {
        pickItem(d.ComboBox1, 14);
        pickItem(d.ComboBox2, 13);
        const QList<QPair<QLineEdit*, QString>> steps = {
            {d.Edit1, "Введите Ф.И.О."},
            {d.Edit2, PhoneMessage},
            {d.Edit3, "Введите производителя телефона"},
            {d.Edit4, "Введите модель телефона"},
            {d.Edit5, "Введите IMEI"},
            {d.Edit7, "Введите неисправность"},
        };
        for (const auto& [box, message] : steps) {
            d.BitBtn1->setFocus();
            f.ui.calls.clear();
            QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
            QCOMPARE(f.ui.calls, QStringList{"message: " + message});
            QCOMPARE(nameOf(d.focusWidget()), box->objectName());
            QCOMPARE(f.main.RecordCount, 0);
            QVERIFY(d.isVisible());
            typeText(box, box == d.Edit2 ? QStringLiteral("-") : QStringLiteral("x1"));
        }
        f.ui.calls.clear();
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        QCOMPARE(f.ui.messages(), QStringList());
    });
    QCOMPARE(f.main.RecordCount, 1);
    QCOMPARE(f.main.cell(ColPhone, 1), QStringLiteral("-"));
    QCOMPARE(f.main.cell(ColModel, 1), QStringLiteral("x1 x1"));
    QCOMPARE(f.main.cell(ColFault, 1), QStringLiteral("x1"));
    for (int c = 0; c < ColumnCount; ++c)
        QVERIFY(f.main.cell(c, 2).isEmpty());
}

void NewReceiptDialogTest::checkSixShowsTheHiddenFaultBox() {
    Fixture f;
    TForm2& d = f.dialog;
    f.open([&] {
        f.fillValid();
        d.ComboBox2->lineEdit()->clear();
        typeText(d.ComboBox2, QStringLiteral("другое"));
        QVERIFY(d.Edit7->isHidden());
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        QCOMPARE(f.ui.messages(), QStringList{"Введите неисправность"});
        QVERIFY(d.Edit7->isVisible());
        QCOMPARE(nameOf(d.focusWidget()), QStringLiteral("Edit7"));
        QCOMPARE(f.main.RecordCount, 0);
        typeText(d.Edit7, QStringLiteral("разбит экран"));
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(f.main.cell(ColFault, 1), QStringLiteral("разбит экран"));
}

void NewReceiptDialogTest::completeIntakeWritesTheRowInOrder() {
    Fixture f;
    TForm2& d = f.dialog;
    f.main.NextReceiptNo = 17;
    QList<int> written;
    connect(&f.main.table(), &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex& from) { written << from.column(); });
    f.open([&] {
        typeText(d.Edit1, QStringLiteral("Сидоров С.С."));
        typeText(d.Edit2, QStringLiteral("8-900-1"));
        typeText(d.Edit4, QStringLiteral("N95 8GB"));
        typeText(d.Edit5, QStringLiteral("3512.34"));
        typeText(d.Edit6, QStringLiteral("BL-5F"));
        pickItem(d.ComboBox2, 1);
        typeText(d.Edit8, QStringLiteral("1500"));
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    QCOMPARE(f.row(1),
             QStringList({"17", "Сидоров С.С.", "8-900-1", "Nokia N95 8GB", "3512.34", "BL-5F",
                          "вода", "22.12.2026", "1500", "", "-", "ТА;АКБ", "", "", "", "", ""}));
    QCOMPARE(written,
             QList<int>({ColReceiptNo, ColClient, ColPhone, ColModel, ColImei, ColBatteryNo,
                         ColFault, ColReceived, ColEstimate, ColReady, ColKit}));
    QCOMPARE(f.main.RecordCount, 1);
    QCOMPARE(f.main.NextReceiptNo, 18);
    QCOMPARE(f.main.table().shownRowCount(), 2);
    QVERIFY(d.Edit3->isHidden());
    QCOMPARE(f.prompts, QStringList{"over the open dialog"});
    QCOMPARE(f.ui.calls, QStringList{"modal: Form2"});
}

void NewReceiptDialogTest::handTypedTextsAndKitCodes() {
    Fixture f;
    TForm2& d = f.dialog;
    f.open([&] {
        f.fillValid();
        pickItem(d.ComboBox1, 14);
        typeText(d.Edit3, QStringLiteral("Vertu"));
        pickItem(d.ComboBox2, 13);
        typeText(d.Edit7, QStringLiteral("разбит"));
        d.CheckBox1->setChecked(false);
        d.CheckBox3->setChecked(true);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(f.main.cell(ColModel, 1), QStringLiteral("Vertu 3310"));
    QCOMPARE(f.main.cell(ColFault, 1), QStringLiteral("разбит"));
    QCOMPARE(f.main.cell(ColKit, 1), QStringLiteral(";АКБ;Зар"));
    QVERIFY(d.Edit3->isHidden());
    // The fault box stays open for the next receipt; beside another fault it is ignored.
    QVERIFY(!d.Edit7->isHidden());
    f.open([&] {
        f.fillValid();
        typeText(d.Edit7, QStringLiteral("не то"));
        d.ComboBox1->lineEdit()->clear();
        typeText(d.ComboBox1, QStringLiteral("Vertu"));
        QVERIFY(d.Edit3->isHidden());
        d.CheckBox2->setChecked(false);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(f.main.cell(ColModel, 2), QStringLiteral("Vertu 3310"));
    QCOMPARE(f.main.cell(ColFault, 2), QStringLiteral("не вкл."));
    QCOMPARE(f.main.cell(ColKit, 2), QStringLiteral(";Зар"));
}

void NewReceiptDialogTest::twoReceiptsInARow() {
    Fixture f;
    TForm2& d = f.dialog;
    f.open([&] {
        f.fillValid();
        d.CheckBox3->setChecked(true);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    f.open([&] {
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            if (e->parent() != d.ComboBox1 && e->parent() != d.ComboBox2)
                QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QVERIFY(d.CheckBox3->isChecked());
        QCOMPARE(d.Label10->text(), QStringLiteral("Квитанция №2"));
        f.fillValid();
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(f.main.RecordCount, 2);
    QCOMPARE(f.main.cell(ColReceiptNo, 2), QStringLiteral("2"));
    QCOMPARE(f.main.cell(ColKit, 2), QStringLiteral("ТА;АКБ;Зар"));
    QCOMPARE(f.main.table().shownRowCount(), 3);
}

void NewReceiptDialogTest::cancelAndCloseWriteNothing() {
    Fixture f;
    TForm2& d = f.dialog;
    f.main.NextReceiptNo = 5;
    f.open([&] {
        f.fillValid();
        QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    f.open([&] {
        f.fillValid();
        d.close();
        QVERIFY(!d.isVisible());
        // The entries stay until the next preparation empties them.
        QVERIFY(!d.Edit1->text().isEmpty());
    });
    QCOMPARE(f.main.RecordCount, 0);
    QCOMPARE(f.main.NextReceiptNo, 5);
    for (int c = 0; c < ColumnCount; ++c)
        QVERIFY(f.main.cell(c, 1).isEmpty());
    QVERIFY(f.prompts.isEmpty());
}

void NewReceiptDialogTest::boxesStopAtWhatTheRegisterKeeps() {
    Fixture f;
    TForm2& d = f.dialog;
    const QString sixty(60, QLatin1Char('7'));
    for (QLineEdit* e : {d.Edit1, d.Edit2, d.Edit5, d.Edit6, d.Edit7, d.Edit8}) {
        typeText(e, sixty);
        QCOMPARE(e->text().size(), 50);
    }
    typeText(d.ComboBox2, sixty);
    QCOMPARE(d.ComboBox2->currentText().size(), 50);
    // The manufacturer and the model share one cell: the model leaves room for both.
    typeText(d.Edit4, sixty);
    QCOMPARE(d.Edit4->text().size(), 50 - 6);
    d.ComboBox1->selectItem(2); // SonyEricsson
    QCOMPARE(d.Edit4->maxLength(), 50 - 13);
    QCOMPARE(d.Edit4->text().size(), 37);
    d.ComboBox1->lineEdit()->clear();
    typeText(d.ComboBox1, sixty);
    QCOMPARE(d.ComboBox1->currentText().size(), 48);
    QCOMPARE(d.Edit4->maxLength(), 1);
}

void NewReceiptDialogTest::noWindowIsLeftOpen() {
    QVERIFY(noWindowLeftOpen());
}

QTEST_MAIN(NewReceiptDialogTest)
#include "tst_new_receipt_dialog.moc"
