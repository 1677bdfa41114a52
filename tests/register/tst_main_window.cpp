#include "tests/register/main_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

// The main window as the master sees it: layout, menu, shortcuts.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void windowIsDesigned();
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void tooltipsAndFonts();
    void menuItems_data();
    void menuItems();
    void menuItemsRunTheirCommands_data();
    void menuItemsRunTheirCommands();
    void hiddenItemsNeverRun();
    void delInTheSearchFieldRunsDelete();
    void shortcutsActFromEveryControl_data();
    void shortcutsActFromEveryControl();
    void exitClosesTheWindow();
    void tableFontButton();
    void tabMovesOnFromTheGrid();
};

void MainWindowTest::cleanup() {
    QVERIFY(MainWindowFixture::noWindowLeftOpen());
}

void MainWindowTest::windowIsDesigned() {
    MainWindowFixture f;
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Zavlin"));
    // 1046 x 710 outside: the frame and title bar of the system's style (8 and 34 pixels,
    // as for the dialogs) come off; the menu bar and every control stay inside.
    QCOMPARE(f.form->size(), QSize(1038, 676));
    const QRect inside(0, 0, f.form->width(),
                       f.form->height() - f.form->menuBar()->sizeHint().height());
    for (QWidget* control :
         f.form->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->objectName() == QLatin1String("Label1") ||
            control->objectName() == QLatin1String("Label2"))
            continue; // the clock grows with its text, checked once it shows the time
        QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
    }
    QCOMPARE(f.form->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f.form->font().pixelSize(), 11);
    const QRect screen = f.form->screen()->availableGeometry();
    QVERIFY(qAbs(f.form->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(f.form->geometry().center().y() - screen.center().y()) <= 1);
}

void MainWindowTest::controlsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("Image1") << "Image1" << QRect(16, 8, 73, 73) << "";
    QTest::newRow("Label3") << "Label3" << QRect(104, 32, -1, -1) << "Искать";
    QTest::newRow("Edit1") << "Edit1" << QRect(144, 29, 145, 21) << "";
    QTest::newRow("Label4") << "Label4" << QRect(296, 32, -1, -1) << "в поле";
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(336, 29, 145, 21) << "№ квитанции";
    QTest::newRow("Button1") << "Button1" << QRect(184, 56, 75, 17) << "Очистить";
    QTest::newRow("Button2") << "Button2" << QRect(260, 56, 75, 17) << "Далее->";
    QTest::newRow("Label1") << "Label1" << QRect(840, 0, -1, -1) << "";
    QTest::newRow("Label2") << "Label2" << QRect(840, 56, -1, -1) << "";
    QTest::newRow("StringGrid1") << "StringGrid1" << QRect(8, 96, 1001, 473) << "";
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(112, 584, 217, 57) << "Новый";
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(376, 584, 217, 57) << "Удалить";
    QTest::newRow("BitBtn3") << "BitBtn3" << QRect(648, 584, 217, 57) << "Выдать";
    QTest::newRow("Button3") << "Button3" << QRect(920, 568, 89, 17) << "Шрифт таблицы";
}

void MainWindowTest::controlsStandAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    MainWindowFixture f;
    auto* w = f.form->centralWidget()->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->pos(), geometry.topLeft());
    if (geometry.width() > 0)
        QCOMPARE(w->size(), geometry.size());
    if (auto* label = qobject_cast<QLabel*>(w))
        QCOMPARE(label->text(), text);
    else if (auto* button = qobject_cast<QPushButton*>(w))
        QCOMPARE(button->text(), text);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        QCOMPARE(combo->currentText(), text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        QCOMPARE(edit->text(), text);
}

void MainWindowTest::tooltipsAndFonts() {
    MainWindowFixture f;
    TForm1& w = *f.form;
    QCOMPARE(w.Image1->toolTip(), QStringLiteral("Искать :)"));
    QVERIFY(!w.Image1->pixmap().isNull());
    QCOMPARE(w.BitBtn2->toolTip(), QStringLiteral("Создать новую квитанцию (запись)"));
    QCOMPARE(w.BitBtn1->toolTip(), QStringLiteral("Удалить выбраную запись"));
    for (QPushButton* big : {w.BitBtn1, w.BitBtn2, w.BitBtn3}) {
        QCOMPARE(big->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(big->font().pixelSize(), 35);
        QVERIFY(big->font().bold());
        QVERIFY(big->font().italic());
        QVERIFY(!big->icon().isNull());
    }
    QCOMPARE(w.Label1->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(w.Label1->font().pixelSize(), 48);
    QCOMPARE(w.Label2->font().pixelSize(), 32);
    QCOMPARE(w.StringGrid1->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(w.StringGrid1->font().pixelSize(), 11);
    QCOMPARE(w.Button1->font().pixelSize(), 11);
    QHeaderView* header = w.StringGrid1->horizontalHeader();
    QCOMPARE(header->height(), 24);
    QCOMPARE(header->defaultAlignment(), Qt::AlignLeft | Qt::AlignTop);
}

void MainWindowTest::menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("shown");
    QTest::newRow("N3") << "N3"
                        << "Действия"
                        << "Новая квитанция" << QKeySequence("Ctrl+N") << true;
    QTest::newRow("N4") << "N4"
                        << "Действия"
                        << "Удалить" << QKeySequence("Del") << true;
    QTest::newRow("N16") << "N16"
                         << "Действия"
                         << "Отчеты" << QKeySequence("F1") << true;
    QTest::newRow("N6") << "N6"
                        << "Действия"
                        << "Печать" << QKeySequence("Ctrl+P") << true;
    QTest::newRow("N9") << "N9"
                        << "Действия"
                        << "Сохранить" << QKeySequence("Ctrl+S") << false;
    QTest::newRow("N10") << "N10"
                         << "Действия"
                         << "Загрузить" << QKeySequence("Ctrl+O") << false;
    QTest::newRow("N8") << "N8"
                        << "Настройки"
                        << "Квитанция" << QKeySequence() << true;
    QTest::newRow("N12") << "N12"
                         << "Настройки"
                         << "Гарантийный талон" << QKeySequence() << true;
    QTest::newRow("N13") << "N13"
                         << "Настройки"
                         << "Общее настройки" << QKeySequence() << true;
    QTest::newRow("N2") << "N2"
                        << ""
                        << "О программе" << QKeySequence("F2") << true;
    QTest::newRow("N11") << "N11"
                         << ""
                         << "Выход" << QKeySequence() << true;
}

void MainWindowTest::menuItems() {
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, shown);
    MainWindowFixture f;
    QMenuBar* bar = f.form->menuBar();
    QList<QAction*> holder = bar->actions();
    if (!menu.isEmpty()) {
        QMenu* sub = nullptr;
        for (QAction* top : bar->actions())
            if (top->text() == menu)
                sub = top->menu();
        QVERIFY(sub);
        holder = sub->actions();
    }
    QAction* item = nullptr;
    for (QAction* a : holder)
        if (a->objectName() == name)
            item = a;
    QVERIFY2(item, qPrintable(name));
    QCOMPARE(item->text(), text);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->isVisible(), shown);
    QCOMPARE(item->isEnabled(), shown);
}

void MainWindowTest::menuItemsRunTheirCommands_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("command");
    QTest::newRow("N3 new receipt") << "N3"
                                    << "newReceipt";
    QTest::newRow("N16 report") << "N16"
                                << "report";
    QTest::newRow("N6 print") << "N6"
                              << "printReceipt";
    QTest::newRow("N8 receipt settings") << "N8"
                                         << "receiptSettings";
    QTest::newRow("N12 warranty terms") << "N12"
                                        << "warrantyTerms";
    QTest::newRow("N13 general settings") << "N13"
                                          << "generalSettings";
    QTest::newRow("N2 about") << "N2"
                              << "about";
    QTest::newRow("BitBtn2 new receipt") << "BitBtn2"
                                         << "newReceipt";
    QTest::newRow("BitBtn3 edit and issue") << "BitBtn3"
                                            << "editAndIssue";
}

void MainWindowTest::menuItemsRunTheirCommands() {
    QFETCH(QString, name);
    QFETCH(QString, command);
    MainWindowFixture f;
    QStringList ran;
    TForm1::Commands& c = f.form->commands;
    const auto record = [&ran](const char* what) {
        return [&ran, what] { ran << QString::fromLatin1(what); };
    };
    c.newReceipt = record("newReceipt");
    c.editAndIssue = record("editAndIssue");
    c.printReceipt = record("printReceipt");
    c.report = record("report");
    c.receiptSettings = record("receiptSettings");
    c.warrantyTerms = record("warrantyTerms");
    c.generalSettings = record("generalSettings");
    c.about = record("about");
    if (auto* action = f.form->findChild<QAction*>(name))
        action->trigger();
    else
        QTest::mouseClick(f.form->findChild<QPushButton*>(name), Qt::LeftButton);
    QCOMPARE(ran, QStringList{command});
}

void MainWindowTest::hiddenItemsNeverRun() {
    MainWindowFixture f;
    f.addReceipt();
    QVERIFY(f.showActive());
    QTest::keyClick(f.form->StringGrid1, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(f.form->StringGrid1, Qt::Key_O, Qt::ControlModifier);
    f.form->N9->trigger();
    f.form->N10->trigger();
    // Neither Save nor Open ran: no register file, and the one receipt is still one.
    QVERIFY(!f.dir.exists(QStringLiteral("base.dat")));
    QCOMPARE(f.form->RecordCount, 1);
    QVERIFY(f.ui.calls.isEmpty());
    f.form->close();
}

void MainWindowTest::delInTheSearchFieldRunsDelete() {
    MainWindowFixture f;
    f.addReceipt(QStringLiteral("Иванов"));
    f.addReceipt(QStringLiteral("Петров"));
    QVERIFY(f.showActive());
    f.form->Edit1->setFocus();
    f.form->ComboBox1->setCurrentIndex(1); // "Ф.И.О."
    f.type(f.form->Edit1, QStringLiteral("Пет"));
    QCOMPARE(f.form->CurrentRow, 2);
    f.form->Edit1->setCursorPosition(0);
    f.ui.confirmAnswers.enqueue(true);
    QTest::keyClick(f.form->Edit1, Qt::Key_Delete);
    QCOMPARE(f.ui.calls, QStringList{QStringLiteral(
                             "confirm: Вы действительно хотите удалить данную запись?")});
    // The field kept its text: the key went to the menu, not to the editing.
    QCOMPARE(f.form->Edit1->text(), QStringLiteral("Пет"));
    QCOMPARE(f.form->RecordCount, 1);
    QCOMPARE(f.form->cell(ColClient, 1), QStringLiteral("Иванов"));
    f.form->close();
}

void MainWindowTest::shortcutsActFromEveryControl_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("command");
    for (const char* focus : {"Edit1", "ComboBox1", "StringGrid1"}) {
        const QString at = QString::fromLatin1(focus);
        QTest::addRow("Ctrl+N in %s", focus)
            << at << int(Qt::Key_N) << int(Qt::ControlModifier) << "newReceipt";
        QTest::addRow("F1 in %s", focus) << at << int(Qt::Key_F1) << 0 << "report";
        QTest::addRow("Ctrl+P in %s", focus)
            << at << int(Qt::Key_P) << int(Qt::ControlModifier) << "printReceipt";
        QTest::addRow("F2 in %s", focus) << at << int(Qt::Key_F2) << 0 << "about";
        QTest::addRow("Del in %s", focus) << at << int(Qt::Key_Delete) << 0 << "delete";
    }
}

void MainWindowTest::shortcutsActFromEveryControl() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, command);
    MainWindowFixture f;
    QStringList ran;
    f.form->commands.newReceipt = [&ran] { ran << QStringLiteral("newReceipt"); };
    f.form->commands.report = [&ran] { ran << QStringLiteral("report"); };
    f.form->commands.printReceipt = [&ran] { ran << QStringLiteral("printReceipt"); };
    f.form->commands.about = [&ran] { ran << QStringLiteral("about"); };
    QVERIFY(f.showActive());
    auto* target = f.form->findChild<QWidget*>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (command == QLatin1String("delete")) // the empty row: the delete command's message
        ran = f.ui.messages();
    QCOMPARE(ran, QStringList{command == QLatin1String("delete")
                                  ? QStringLiteral("В данной строчке нет записей")
                                  : command});
    f.form->close();
}

void MainWindowTest::exitClosesTheWindow() {
    MainWindowFixture f;
    f.form->show();
    f.form->N11->trigger();
    QVERIFY(!f.form->isVisible());
}

void MainWindowTest::tableFontButton() {
    MainWindowFixture f;
    QFont chosen(QStringLiteral("Times New Roman"));
    chosen.setPixelSize(15);
    chosen.setBold(true);
    f.ui.fontAnswers.enqueue(FontChoice{chosen, QColor(0, 0, 128)});
    f.ui.fontAnswers.enqueue(std::nullopt);
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    QCOMPARE(f.form->StringGrid1->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(f.form->StringGrid1->font().pixelSize(), 15);
    QVERIFY(f.form->StringGrid1->font().bold());
    QCOMPARE(f.form->StringGrid1->palette().color(QPalette::Text), QColor(0, 0, 128));
    // The header row shows the table font's colour too.
    QCOMPARE(f.form->StringGrid1->horizontalHeader()->palette().color(QPalette::ButtonText),
             QColor(0, 0, 128));
    const QByteArray confirmed = f.dir.read(QStringLiteral("font.dat"));
    QCOMPARE(confirmed.size(), 144);
    f.dir.write(QStringLiteral("font.dat"), QByteArray()); // so the second write shows
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);    // cancelled: still written
    QCOMPARE(f.dir.read(QStringLiteral("font.dat")).mid(4, 40), confirmed.mid(4, 40));
    QCOMPARE(f.form->StringGrid1->font().pixelSize(), 15);
    // The dialog opened at the designed font, then at the one confirmed in it.
    QCOMPARE(f.ui.fontInitials.size(), 2);
    QCOMPARE(f.ui.fontInitials[0].font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f.ui.fontInitials[0].font.pixelSize(), 11);
    QCOMPARE(f.ui.fontInitials[1].font, chosen);
    QCOMPARE(f.ui.fontInitials[1].color, QColor(0, 0, 128));
    QVERIFY(f.ui.errors().isEmpty());
}

// The grid selects whole rows and edits nothing, so Tab is not a move between its cells:
// it takes the focus on to the next control of the window, and Shift+Tab back.
void MainWindowTest::tabMovesOnFromTheGrid() {
    MainWindowFixture f;
    f.addReceipt();
    QVERIFY(f.showActive());
    ReceiptGrid& grid = f.form->grid();
    grid.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &grid);
    const QModelIndex current = grid.currentIndex();
    QTest::keyClick(&grid, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != &grid);
    QCOMPARE(grid.currentIndex(), current);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != &grid);
    QCOMPARE(grid.currentIndex(), current);
    f.form->close();
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
