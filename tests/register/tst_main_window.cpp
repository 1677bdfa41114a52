/*
 * Drives a real main window with clicks, key events and triggered actions, and compares it with
 * tables of places, texts, shortcuts and commands. The tests build a MainWindowFixture of their
 * own, so no table contents or dialog answers pass from one to the next. Answers for a dialog are
 * queued before the click or key that opens it, because the command asks while that event is
 * handled. Where just the wiring matters, the window's commands are replaced by functions that
 * note a name, and the list of names is the result.
 */
#include "tests/register/main_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

// The main window as the master sees it: layout, menu, shortcuts.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row. The fixture and its window
    // are gone by then, so a window still visible is one that outlived them.
    void cleanup();
    void windowIsDesigned();
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void tooltipsAndFonts();
    void menuItems_data();
    void menuItems();
    void menuOrder();
    void menuItemsRunTheirCommands_data();
    void menuItemsRunTheirCommands();
    void hiddenItemsNeverRun();
    void delInTheSearchFieldRunsDelete();
    void shortcutsActFromEveryControl_data();
    void shortcutsActFromEveryControl();
    void exitClosesTheWindow();
    void tableFontButton();
    void tabMovesOnFromTheGrid();
    void tabOrderAndBuddies();
};

void MainWindowTest::cleanup() {
    QVERIFY(MainWindowFixture::noWindowLeftOpen());
}

void MainWindowTest::windowIsDesigned() {
    MainWindowFixture f;
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Zavlin"));
    // 1046 x 710 outside: the frame and title bar of the system's style (8 and 34 pixels,
    // as for the dialogs) come off; the menu bar and every control stay inside. The status
    // bar under the grid adds its 20 pixels below all of them.
    QCOMPARE(f.form->size(), QSize(1038, 676 + 20));
    // The window is not shown in this test, so the layout has to be told to place its widgets now;
    // their geometry would be out of date otherwise.
    f.form->layout()->activate();
    QCOMPARE(f.form->statusBar->geometry(), QRect(0, 676, 1038, 20));
    // Right under the menu bar as it is laid out (on Windows one pixel taller than its hint).
    const int menuHeight = f.form->menuBar()->geometry().height();
    // The central widget fills the space between the menu bar and the status bar, which starts at
    // 676. A taller menu bar takes its height from here and leaves the window size alone.
    QCOMPARE(f.form->centralWidget()->geometry(), QRect(0, menuHeight, 1038, 676 - menuHeight));
    // The controls' positions count from the corner of the central widget, not of the window. The
    // rectangle therefore starts at 0, 0 and leaves out the menu bar and the 20 pixels of the
    // status bar.
    const QRect inside(0, 0, f.form->width(),
                       f.form->height() - f.form->menuBar()->sizeHint().height() - 20);
    // Direct children only: the geometry of a deeper widget, such as the edit field inside a combo
    // box, counts from its own parent and could not be compared with this rectangle.
    for (QWidget* control :
         f.form->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->objectName() == QLatin1String("clockTimeLabel") ||
            control->objectName() == QLatin1String("clockDateLabel"))
            continue; // the clock grows with its text, checked once it shows the time
        QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
    }
    QCOMPARE(f.form->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f.form->font().pixelSize(), 11);
    const QRect screen = f.form->screen()->availableGeometry();
    // Centres are whole pixels, so halving an odd width or height may put them one pixel apart.
    QVERIFY(qAbs(f.form->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(f.form->geometry().center().y() - screen.center().y()) <= 1);
}

// A width of -1 marks a label that takes its size from its text and font; for those rows the
// position alone is fixed. For a combo box the text column is the entry selected at the start.
void MainWindowTest::controlsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("searchPicture") << "searchPicture" << QRect(16, 8, 73, 73) << "";
    QTest::newRow("searchLabel") << "searchLabel" << QRect(104, 32, -1, -1) << "Искать";
    QTest::newRow("searchEdit") << "searchEdit" << QRect(144, 29, 145, 21) << "";
    QTest::newRow("searchFieldLabel") << "searchFieldLabel" << QRect(296, 32, -1, -1) << "в поле";
    QTest::newRow("searchFieldBox") << "searchFieldBox" << QRect(336, 29, 145, 21) << "№ квитанции";
    QTest::newRow("clearSearchButton")
        << "clearSearchButton" << QRect(184, 56, 75, 17) << "Очистить";
    QTest::newRow("searchNextButton") << "searchNextButton" << QRect(260, 56, 75, 17) << "Далее->";
    QTest::newRow("clockTimeLabel") << "clockTimeLabel" << QRect(840, 0, -1, -1) << "";
    QTest::newRow("clockDateLabel") << "clockDateLabel" << QRect(840, 56, -1, -1) << "";
    QTest::newRow("receiptGrid") << "receiptGrid" << QRect(8, 96, 1001, 473) << "";
    QTest::newRow("newReceiptButton") << "newReceiptButton" << QRect(112, 584, 217, 57) << "Новый";
    QTest::newRow("deleteButton") << "deleteButton" << QRect(376, 584, 217, 57) << "Удалить";
    QTest::newRow("issueButton") << "issueButton" << QRect(648, 584, 217, 57) << "Выдать";
    QTest::newRow("tableFontButton")
        << "tableFontButton" << QRect(920, 568, 89, 17) << "Шрифт таблицы";
}

void MainWindowTest::controlsStandAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    MainWindowFixture f;
    auto* w = f.form->centralWidget()->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->pos(), geometry.topLeft());
    // The rows marked with -1 skip this comparison.
    if (geometry.width() > 0)
        QCOMPARE(w->size(), geometry.size());
    // The text is read in a different way for each kind of control, and qobject_cast gives null
    // for the wrong kind. The grid matches none of the branches, so for it just the place and size
    // are checked.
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
    MainWindow& w = *f.form;
    QCOMPARE(w.searchPicture->toolTip(), QStringLiteral("Искать :)"));
    QVERIFY(!w.searchPicture->pixmap().isNull());
    QCOMPARE(w.newReceiptButton->toolTip(), QStringLiteral("Создать новую квитанцию (запись)"));
    QCOMPARE(w.deleteButton->toolTip(), QStringLiteral("Удалить выбраную запись"));
    // The three large buttons have to look alike, so they share one set of checks; an icon that
    // failed to load would show here as a null one.
    for (QPushButton* big : {w.deleteButton, w.newReceiptButton, w.issueButton}) {
        QCOMPARE(big->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(big->font().pixelSize(), 35);
        QVERIFY(big->font().bold());
        QVERIFY(big->font().italic());
        QVERIFY(!big->icon().isNull());
    }
    QCOMPARE(w.clockTimeLabel->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(w.clockTimeLabel->font().pixelSize(), 48);
    QCOMPARE(w.clockDateLabel->font().pixelSize(), 32);
    // The grid and the small button keep the window's 11-pixel font; the large fonts around them
    // must not spread to them.
    QCOMPARE(w.receiptGrid->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(w.receiptGrid->font().pixelSize(), 11);
    QCOMPARE(w.clearSearchButton->font().pixelSize(), 11);
    QHeaderView* header = w.receiptGrid->horizontalHeader();
    QCOMPARE(header->height(), 24);
    QCOMPARE(header->defaultAlignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(w.aboutAction->statusTip(), QStringLiteral("Показать информация о разработчике"));
    // Without a tooltip of its own a QAction offers its text, here "О программе", so this holds
    // only if the tooltip was set as well.
    QCOMPARE(w.aboutAction->toolTip(), w.aboutAction->statusTip());
}

// An empty menu name means that the item stands on the menu bar itself. The last column covers
// both visible and enabled: Save and Load keep their shortcuts but are expected to be neither.
void MainWindowTest::menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("shown");
    QTest::newRow("newReceiptAction") << "newReceiptAction"
                                      << "Действия"
                                      << "Новая квитанция" << QKeySequence("Ctrl+N") << true;
    QTest::newRow("deleteAction") << "deleteAction"
                                  << "Действия"
                                  << "Удалить" << QKeySequence("Del") << true;
    QTest::newRow("reportAction") << "reportAction"
                                  << "Действия"
                                  << "Отчеты" << QKeySequence("F1") << true;
    QTest::newRow("printAction") << "printAction"
                                 << "Действия"
                                 << "Печать" << QKeySequence("Ctrl+P") << true;
    QTest::newRow("exportCsvAction") << "exportCsvAction"
                                     << "Действия"
                                     << "Экспорт в CSV…" << QKeySequence() << true;
    QTest::newRow("saveAction") << "saveAction"
                                << "Действия"
                                << "Сохранить" << QKeySequence("Ctrl+S") << false;
    QTest::newRow("loadAction") << "loadAction"
                                << "Действия"
                                << "Загрузить" << QKeySequence("Ctrl+O") << false;
    QTest::newRow("receiptSettingsAction") << "receiptSettingsAction"
                                           << "Настройки"
                                           << "Квитанция" << QKeySequence() << true;
    QTest::newRow("warrantyTermsAction") << "warrantyTermsAction"
                                         << "Настройки"
                                         << "Гарантийный талон" << QKeySequence() << true;
    QTest::newRow("generalSettingsAction") << "generalSettingsAction"
                                           << "Настройки"
                                           << "Общее настройки" << QKeySequence() << true;
    QTest::newRow("backupsAction") << "backupsAction"
                                   << "Настройки"
                                   << "Резервные копии…" << QKeySequence() << true;
    QTest::newRow("aboutAction") << "aboutAction"
                                 << ""
                                 << "О программе" << QKeySequence("F2") << true;
    QTest::newRow("exitAction") << "exitAction"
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
    // The search starts with the items of the bar and moves into a submenu only when the row names
    // one. So an item found in the wrong menu does not count.
    QList<QAction*> holder = bar->actions();
    if (!menu.isEmpty()) {
        QMenu* sub = nullptr;
        // The menu is looked up by its title; if the title was changed, sub stays null and the
        // test stops before using it.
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
    // The name is printed on failure, and the checks below need a valid item.
    QVERIFY2(item, qPrintable(name));
    QCOMPARE(item->text(), text);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->isVisible(), shown);
    // Hiding alone is not enough: an item that is not shown must be disabled too.
    QCOMPARE(item->isEnabled(), shown);
}

// The items stand in the menus in the order they were designed, the separator after "Отчеты".
void MainWindowTest::menuOrder() {
    MainWindowFixture f;
    // For an entry that opens a submenu the object name is taken from the menu, not from the
    // action that stands for it on the bar.
    const auto names = [](const QList<QAction*>& items) {
        QStringList list;
        for (const QAction* item : items)
            list << (item->menu() ? item->menu()->objectName() : item->objectName());
        return list;
    };
    // The extra parentheses around the list are needed: without them the macro would take the
    // commas between the braces for its own.
    QCOMPARE(names(f.form->menuBar()->actions()),
             (QStringList{"actionsMenu", "settingsMenu", "aboutAction", "exitAction"}));
    const QList<QAction*> actions = f.form->actionsMenu->actions();
    QCOMPARE(names(actions),
             (QStringList{"newReceiptAction", "deleteAction", "reportAction", "actionsSeparator",
                          "printAction", "exportCsvAction", "saveAction", "loadAction"}));
    // Checks both ways: the entry named as the separator is one, and no other entry is.
    for (const QAction* item : actions)
        QCOMPARE(item->isSeparator(), item->objectName() == QLatin1String("actionsSeparator"));
    QCOMPARE(
        names(f.form->settingsMenu->actions()),
        (QStringList{"receiptSettingsAction", "warrantyTermsAction", "generalSettingsAction",
                     "backupsAction"}));
}

// The second column is the name that the replaced command notes in menuItemsRunTheirCommands. The
// last two rows are push buttons, so "newReceipt" is reached both from the menu and from its
// button.
void MainWindowTest::menuItemsRunTheirCommands_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("command");
    QTest::newRow("new receipt action") << "newReceiptAction"
                                        << "newReceipt";
    QTest::newRow("report action") << "reportAction"
                                   << "report";
    QTest::newRow("print action") << "printAction"
                                  << "printReceipt";
    QTest::newRow("export action") << "exportCsvAction"
                                   << "exportCsv";
    QTest::newRow("receipt settings action") << "receiptSettingsAction"
                                             << "receiptSettings";
    QTest::newRow("warranty terms action") << "warrantyTermsAction"
                                           << "warrantyTerms";
    QTest::newRow("general settings action") << "generalSettingsAction"
                                             << "generalSettings";
    QTest::newRow("backups action") << "backupsAction"
                                    << "backups";
    QTest::newRow("about action") << "aboutAction"
                                  << "about";
    QTest::newRow("new receipt button") << "newReceiptButton"
                                        << "newReceipt";
    QTest::newRow("issue button") << "issueButton"
                                  << "editAndIssue";
}

void MainWindowTest::menuItemsRunTheirCommands() {
    QFETCH(QString, name);
    QFETCH(QString, command);
    MainWindowFixture f;
    QStringList ran;
    MainWindow::Commands& c = f.form->commands;
    // Makes a function that adds one name to the list. It holds a reference to ran, so it may run
    // only while this test function does; the name is a literal and stays valid.
    const auto record = [&ran](const char* what) {
        return [&ran, what] { ran << QString::fromLatin1(what); };
    };
    // Commands other than the expected one are replaced too. An item wired to the wrong one then
    // shows up as a wrong name in the list instead of opening a dialog.
    c.newReceipt = record("newReceipt");
    c.editAndIssue = record("editAndIssue");
    c.printReceipt = record("printReceipt");
    c.report = record("report");
    c.exportCsv = record("exportCsv");
    c.receiptSettings = record("receiptSettings");
    c.warrantyTerms = record("warrantyTerms");
    c.generalSettings = record("generalSettings");
    c.about = record("about");
    c.backups = record("backups");
    // A name that belongs to no action is taken for a button and gets a real click; an action is
    // triggered directly, without opening its menu.
    if (auto* action = f.form->findChild<QAction*>(name))
        action->trigger();
    else
        QTest::mouseClick(f.form->findChild<QPushButton*>(name), Qt::LeftButton);
    // Comparing the whole list also shows that the command ran once and that none of the other
    // replaced ones ran with it.
    QCOMPARE(ran, QStringList{command});
}

void MainWindowTest::hiddenItemsNeverRun() {
    MainWindowFixture f;
    // A window starts without receipts here, so a count of 1 at the end can be told from a table
    // that was read anew.
    f.addReceipt();
    QVERIFY(f.showActive());
    QTest::keyClick(f.form->receiptGrid, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(f.form->receiptGrid, Qt::Key_O, Qt::ControlModifier);
    // The keys above test the shortcuts; triggering the actions directly tests that they do
    // nothing even when reached another way.
    f.form->saveAction->trigger();
    f.form->loadAction->trigger();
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
    f.form->searchEdit->setFocus();
    f.form->searchFieldBox->setCurrentIndex(1); // "Ф.И.О."
    f.type(f.form->searchEdit, QStringLiteral("Пет"));
    // Typing "Пет" has moved the current row to the second receipt, "Петров", and that is the row
    // the delete command must take.
    QCOMPARE(f.form->CurrentRow, 2);
    // At the end of the text Del would have nothing to erase, and the field would look untouched
    // even if it had taken the key. With the cursor at the start, a key that reached the field
    // would leave "ет".
    f.form->searchEdit->setCursorPosition(0);
    // The answer has to wait in the queue before the key is pressed, because the question is asked
    // while the key is handled.
    f.ui.confirmAnswers.enqueue(true);
    QTest::keyClick(f.form->searchEdit, Qt::Key_Delete);
    QCOMPARE(f.ui.calls, QStringList{QStringLiteral(
                             "confirm: Вы действительно хотите удалить данную запись?")});
    // The field kept its text: the key went to the menu, not to the editing.
    QCOMPARE(f.form->searchEdit->text(), QStringLiteral("Пет"));
    QCOMPARE(f.form->RecordCount, 1);
    // The receipt that was not searched for is left, in row 1.
    QCOMPARE(f.form->cell(ColClient, 1), QStringLiteral("Иванов"));
    f.form->close();
}

// Three controls times five keys give 15 rows. The search field, the combo box and the grid each
// handle some keys themselves, so a shortcut has to win over a different use in each of them.
void MainWindowTest::shortcutsActFromEveryControl_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("command");
    for (const char* focus : {"searchEdit", "searchFieldBox", "receiptGrid"}) {
        const QString at = QString::fromLatin1(focus);
        // The control's name is part of the row name, so a failure tells where the focus stood.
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
    // Four commands are replaced here. Delete is not among them and is recognised by the message
    // it gives when the table is empty.
    f.form->commands.newReceipt = [&ran] { ran << QStringLiteral("newReceipt"); };
    f.form->commands.report = [&ran] { ran << QStringLiteral("report"); };
    f.form->commands.printReceipt = [&ran] { ran << QStringLiteral("printReceipt"); };
    f.form->commands.about = [&ran] { ran << QStringLiteral("about"); };
    QVERIFY(f.showActive());
    auto* target = f.form->findChild<QWidget*>(focus);
    // The focus is set before the key is sent, because the control that has it gets the first say
    // on a key.
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (command == QLatin1String("delete")) // the empty row: the delete command's message
        ran = f.ui.messages();
    // The list must hold one entry: a shortcut that fired twice, or a second command answering the
    // same key, would fail as well.
    QCOMPARE(ran, QStringList{command == QLatin1String("delete")
                                  ? QStringLiteral("В данной строчке нет записей")
                                  : command});
    f.form->close();
}

void MainWindowTest::exitClosesTheWindow() {
    MainWindowFixture f;
    // The window must be visible first; one that was never shown would pass the check below
    // without any exit.
    f.form->show();
    f.form->exitAction->trigger();
    QVERIFY(!f.form->isVisible());
}

void MainWindowTest::tableFontButton() {
    MainWindowFixture f;
    QFont chosen(QStringLiteral("Times New Roman"));
    chosen.setPixelSize(15);
    chosen.setBold(true);
    // The two answers serve the two clicks below in this order: the first confirms a font, the
    // second, a nullopt, cancels the dialog.
    f.ui.fontAnswers.enqueue(FontChoice{chosen, QColor(0, 0, 128)});
    f.ui.fontAnswers.enqueue(std::nullopt);
    QTest::mouseClick(f.form->tableFontButton, Qt::LeftButton);
    QCOMPARE(f.form->receiptGrid->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(f.form->receiptGrid->font().pixelSize(), 15);
    QVERIFY(f.form->receiptGrid->font().bold());
    QCOMPARE(f.form->receiptGrid->palette().color(QPalette::Text), QColor(0, 0, 128));
    // The header row shows the table font's colour too.
    QCOMPARE(f.form->receiptGrid->horizontalHeader()->palette().color(QPalette::ButtonText),
             QColor(0, 0, 128));
    const QByteArray confirmed = f.dir.read(QStringLiteral("font.dat"));
    QCOMPARE(confirmed.size(), 144);
    f.dir.write(QStringLiteral("font.dat"), QByteArray());      // so the second write shows
    QTest::mouseClick(f.form->tableFontButton, Qt::LeftButton); // cancelled: still written
    // Bytes 4 to 43 are the table's entry without its handle in bytes 0 to 3, which may differ
    // between two writes and means nothing to the reader.
    QCOMPARE(f.dir.read(QStringLiteral("font.dat")).mid(4, 40), confirmed.mid(4, 40));
    QCOMPARE(f.form->receiptGrid->font().pixelSize(), 15);
    // The dialog opened at the designed font, then at the one confirmed in it.
    QCOMPARE(f.ui.fontInitials.size(), 2);
    QCOMPARE(f.ui.fontInitials[0].font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f.ui.fontInitials[0].font.pixelSize(), 11);
    // The second dialog must start from the font confirmed in the first. Had the cancelled dialog
    // or the file write changed the grid's font, this or the size check above would show it.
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
    // The focus may arrive only after some events have been handled, so this check repeats until
    // it is there or the time runs out.
    QTRY_COMPARE(QApplication::focusWidget(), &grid);
    // Kept for comparison after both keys: a grid that used Tab for its cells would move its
    // current index even if the focus left later.
    const QModelIndex current = grid.currentIndex();
    QTest::keyClick(&grid, Qt::Key_Tab);
    // Here it is enough that the focus left the grid; which control comes next is checked in
    // tabOrderAndBuddies.
    QVERIFY(QApplication::focusWidget() != &grid);
    QCOMPARE(grid.currentIndex(), current);
    // The first Tab took the focus away, so it is put back to let Shift+Tab start from the grid
    // too.
    grid.setFocus();
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so sending Key_Tab with Shift would
    // not be what a keyboard gives.
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != &grid);
    QCOMPARE(grid.currentIndex(), current);
    f.form->close();
}

// Tab walks the controls from the search field down to the table font button, and each
// search label is the label of its own box (its buddy), for accessibility tools too.
void MainWindowTest::tabOrderAndBuddies() {
    MainWindowFixture f;
    QStringList chain;
    QWidget* w = f.form->searchEdit;
    // The focus chain is a ring, so the walk ends when it is back at the search field. The test
    // stands at the end of the loop because the first widget is also the last; 50 names are the
    // upper limit in case the ring does not close.
    do {
        // The ring also holds labels, containers and other widgets that Tab passes over. TabFocus
        // is one bit of the policy and StrongFocus contains it, so the bit is tested instead of
        // comparing the whole value.
        if (w->window() == f.form.get() && (w->focusPolicy() & Qt::TabFocus))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f.form->searchEdit && chain.size() < 50);
    QCOMPARE(chain, (QStringList{"searchEdit", "searchFieldBox", "clearSearchButton",
                                 "searchNextButton", "receiptGrid", "newReceiptButton",
                                 "deleteButton", "issueButton", "tableFontButton"}));
    // A buddy is the control that gets the focus from its label's mnemonic, so swapping the two
    // would lead to the wrong box.
    QCOMPARE(f.form->searchLabel->buddy(), f.form->searchEdit);
    QCOMPARE(f.form->searchFieldLabel->buddy(), f.form->searchFieldBox);
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
