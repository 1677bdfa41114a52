#include "register/main_window.h"
#include "platform/widget_design.h"
#include "platform/window_frame.h"

#include "platform/pictures.h"
#include "platform/program_error.h"
#include "register/font_file.h"
#include "register/receipt_grid.h"
#include "register/search.h"
#include "register/status_painter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
// Menu shortcuts act wherever the focus is in the main window. A QLineEdit claims Delete
// (and other editing keys) through its shortcut override, so without this the key would
// edit the search text instead of running the menu command; the window's enabled actions
// take such a key before the focused control sees it.
class WindowShortcuts : public QObject {
public:
    explicit WindowShortcuts(QWidget& window) : QObject(&window), m_window(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &m_window)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        for (QAction* action : m_window.findChildren<QAction*>()) {
            if (action->isEnabled() && !action->shortcut().isEmpty() &&
                action->shortcut() == pressed) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

private:
    QWidget& m_window;
};

// A left click on a picture, as the picture's click event: pressed on the picture and
// released on it; a press released beside the picture clicks nothing.
class ClickWatcher : public QObject {
public:
    ClickWatcher(QWidget& target, std::function<void()> onClick)
        : QObject(&target), m_target(target), m_onClick(std::move(onClick)) {
        target.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (!press && event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (press && mouse->button() == Qt::LeftButton) {
            m_pressed = true;
        } else if (!press && mouse->button() == Qt::LeftButton && m_pressed) {
            m_pressed = false;
            if (m_target.rect().contains(mouse->position().toPoint()))
                m_onClick();
        }
        return false;
    }

private:
    QWidget& m_target;
    std::function<void()> m_onClick;
    bool m_pressed = false;
};

QFont bigButtonFont() {
    return pixelFont(QStringLiteral("Times New Roman"), 35, true, true);
}

QFont clockFont(int pixels) {
    return pixelFont(QStringLiteral("Times New Roman"), pixels);
}

void place(QWidget* w, const char* name, int x, int y, int width = -1, int height = -1) {
    w->setObjectName(QString::fromLatin1(name));
    if (width < 0) {
        w->adjustSize();
        w->move(x, y);
    } else {
        w->setGeometry(x, y, width, height);
    }
}

QPushButton* bigButton(QWidget* parent, const char* name, const QString& text, Picture glyph,
                       int x) {
    auto* button = new QPushButton(pictureIcon(glyph), text, parent);
    button->setFont(bigButtonFont());
    button->setIconSize(QSize(32, 32));
    place(button, name, x, 584, 217, 57);
    return button;
}
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Zavlin"));
    setWindowIcon(pictureIcon(Picture::AppIcon));
    setFont(designedTableFont());
    createControls();
    createMenu();
    startUp();
    // Connected after the creation step, which fills the search field list: choosing its
    // first item there is not the user's change of the search field.
    connectControls();
    new WindowShortcuts(*this);
}

MainWindow::~MainWindow() = default;

QFont MainWindow::designedTableFont() {
    return ReceiptGrid::designedFont();
}

void MainWindow::createControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    resize(insideOf(1046, 710));
    if (const QScreen* shown = screen()) {
        QRect centred = geometry();
        centred.moveCenter(shown->availableGeometry().center());
        move(centred.topLeft());
    }

    searchPicture = new QLabel(central);
    searchPicture->setPixmap(picture(Picture::Search));
    searchPicture->setScaledContents(true);
    searchPicture->setToolTip(QStringLiteral("Искать :)"));
    place(searchPicture, "searchPicture", 16, 8, 73, 73);
    searchLabel = new QLabel(QStringLiteral("Искать"), central);
    place(searchLabel, "searchLabel", 104, 32);
    searchEdit = new QLineEdit(central);
    place(searchEdit, "searchEdit", 144, 29, 145, 21);
    searchLabel->setBuddy(searchEdit);
    searchFieldLabel = new QLabel(QStringLiteral("в поле"), central);
    place(searchFieldLabel, "searchFieldLabel", 296, 32);
    searchFieldBox = new QComboBox(central);
    place(searchFieldBox, "searchFieldBox", 336, 29, 145, 21);
    searchFieldLabel->setBuddy(searchFieldBox);
    clearSearchButton = new QPushButton(QStringLiteral("Очистить"), central);
    place(clearSearchButton, "clearSearchButton", 184, 56, 75, 17);
    searchNextButton = new QPushButton(QStringLiteral("Далее->"), central);
    place(searchNextButton, "searchNextButton", 260, 56, 75, 17);
    clockTimeLabel = new QLabel(central);
    clockTimeLabel->setFont(clockFont(48));
    place(clockTimeLabel, "clockTimeLabel", 840, 0);
    clockDateLabel = new QLabel(central);
    clockDateLabel->setFont(clockFont(32));
    place(clockDateLabel, "clockDateLabel", 840, 56);
    receiptGrid = new ReceiptGrid(central);
    receiptGrid->setTable(m_table);
    place(receiptGrid, "receiptGrid", 8, 96, 1001, 473);
    m_painter = new StatusPainter(*this, receiptGrid);
    receiptGrid->setItemDelegate(m_painter);
    newReceiptButton =
        bigButton(central, "newReceiptButton", QStringLiteral("Новый"), Picture::NewReceipt, 112);
    newReceiptButton->setToolTip(QStringLiteral("Создать новую квитанцию (запись)"));
    deleteButton =
        bigButton(central, "deleteButton", QStringLiteral("Удалить"), Picture::Delete, 376);
    deleteButton->setToolTip(QStringLiteral("Удалить выбраную запись"));
    issueButton = bigButton(central, "issueButton", QStringLiteral("Выдать"), Picture::Issue, 648);
    tableFontButton = new QPushButton(QStringLiteral("Шрифт таблицы"), central);
    place(tableFontButton, "tableFontButton", 920, 568, 89, 17);

    clockTimer = new QTimer(this);
    clockTimer->setObjectName(QStringLiteral("clockTimer"));
    deferredStepTimer = new QTimer(this);
    deferredStepTimer->setObjectName(QStringLiteral("deferredStepTimer"));
}

void MainWindow::connectControls() {
    auto handle = [this](auto* sender, auto signal, void (MainWindow::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    };
    handle(searchEdit, &QLineEdit::textChanged, &MainWindow::searchAsTyped);
    handle(searchFieldBox, &QComboBox::currentIndexChanged, &MainWindow::searchAsTyped);
    handle(clearSearchButton, &QPushButton::clicked, &MainWindow::clearSearch);
    handle(searchNextButton, &QPushButton::clicked, &MainWindow::searchNext);
    handle(deleteButton, &QPushButton::clicked, &MainWindow::deleteSelectedReceipt);
    handle(tableFontButton, &QPushButton::clicked, &MainWindow::chooseTableFont);
    handle(receiptGrid, &ReceiptGrid::clickNotification, &MainWindow::followSelection);
    new ClickWatcher(*searchPicture, [this] { runCommand([this] { findClient(); }); });
    connect(newReceiptButton, &QPushButton::clicked, this,
            [this] { runCommand(commands.newReceipt); });
    connect(issueButton, &QPushButton::clicked, this,
            [this] { runCommand(commands.editAndIssue); });
    connect(receiptGrid, &ReceiptGrid::doubleClickNotification, this,
            [this] { runCommand(commands.editAndIssue); });
}

void MainWindow::createMenu() {
    // Each item runs its handler, or the command the main program installed for it.
    auto action = [this](QMenu* menu, const char* name, const QString& text,
                         const QKeySequence& key, std::function<void()> handler) {
        auto* a = menu ? menu->addAction(text) : menuBar()->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, handler] { runCommand(handler); });
        return a;
    };
    auto installed = [](std::function<void()>& command) {
        return [&command] {
            if (command)
                command();
        };
    };
    QMenu* n1 = menuBar()->addMenu(QStringLiteral("Действия"));
    n1->setObjectName(QStringLiteral("actionsMenu"));
    newReceiptAction = action(n1, "newReceiptAction", QStringLiteral("Новая квитанция"),
                              QKeySequence(Qt::CTRL | Qt::Key_N), installed(commands.newReceipt));
    deleteAction = action(n1, "deleteAction", QStringLiteral("Удалить"),
                          QKeySequence(Qt::Key_Delete), [this] { deleteSelectedReceipt(); });
    reportAction = action(n1, "reportAction", QStringLiteral("Отчеты"), QKeySequence(Qt::Key_F1),
                          installed(commands.report));
    n1->addSeparator()->setObjectName(QStringLiteral("actionsSeparator"));
    printAction = action(n1, "printAction", QStringLiteral("Печать"),
                         QKeySequence(Qt::CTRL | Qt::Key_P), installed(commands.printReceipt));
    saveAction = action(n1, "saveAction", QStringLiteral("Сохранить"),
                        QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveRegister(); });
    loadAction = action(n1, "loadAction", QStringLiteral("Загрузить"),
                        QKeySequence(Qt::CTRL | Qt::Key_O), [this] { loadRegister(); });
    // Kept in the menu, bound to their operations, and never run.
    for (QAction* hidden : {saveAction, loadAction}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    QMenu* n7 = menuBar()->addMenu(QStringLiteral("Настройки"));
    n7->setObjectName(QStringLiteral("settingsMenu"));
    receiptSettingsAction = action(n7, "receiptSettingsAction", QStringLiteral("Квитанция"), {},
                                   installed(commands.receiptSettings));
    warrantyTermsAction = action(n7, "warrantyTermsAction", QStringLiteral("Гарантийный талон"), {},
                                 installed(commands.warrantyTerms));
    generalSettingsAction = action(n7, "generalSettingsAction", QStringLiteral("Общее настройки"),
                                   {}, installed(commands.generalSettings));
    aboutAction = action(nullptr, "aboutAction", QStringLiteral("О программе"),
                         QKeySequence(Qt::Key_F2), installed(commands.about));
    aboutAction->setStatusTip(QStringLiteral("Показать информация о разработчике"));
    aboutAction->setToolTip(aboutAction->statusTip());
    exitAction =
        action(nullptr, "exitAction", QStringLiteral("Выход"), {}, [this] { exitProgram(); });
}

void MainWindow::runCommand(const std::function<void()>& command) {
    if (command)
        guarded(command);
}

void MainWindow::exitProgram() {
    close();
}

void MainWindow::selectFoundRow(int row) {
    receiptGrid->selectGridRow(row);
    SearchNextRow = row + 1;
}

void MainWindow::searchAsTyped() {
    SearchNextRow = 1;
    const int row = findPrefixRow(m_table, searchColumn(searchFieldBox->currentIndex()),
                                  searchEdit->text(), 1, lastSearchedRow(RecordCount));
    if (row > 0) {
        selectFoundRow(row);
        return;
    }
    dialogs().message(QStringLiteral("Не найдено!"));
    // The next key typed replaces the text that found nothing.
    searchEdit->selectAll();
}

void MainWindow::searchNext() {
    const int column = searchColumn(searchFieldBox->currentIndex());
    if (SearchNextRow == 0)
        SearchNextRow = 1;
    const int row = findPrefixRow(m_table, column, searchEdit->text(), SearchNextRow,
                                  lastSearchedRow(RecordCount));
    if (row > 0)
        selectFoundRow(row);
    else
        dialogs().message(QStringLiteral("Не найдено!"));
}

void MainWindow::findClient() {
    if (const int row = findClientRow(m_table, searchEdit->text(), RecordCount); row > 0)
        receiptGrid->selectGridRow(row);
}

void MainWindow::clearSearch() {
    searchEdit->setText(QString());
}

void MainWindow::followSelection() {
    CurrentRow = receiptGrid->selectionBottom();
}

void MainWindow::deleteSelectedReceipt() {
    if (cell(ColReceiptNo, CurrentRow).isEmpty()) {
        dialogs().message(QStringLiteral("В данной строчке нет записей"));
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Вы действительно хотите удалить данную запись?")))
        return;
    for (int c = 0; c < ColumnCount; ++c)
        setCell(c, CurrentRow, QString());
    --RecordCount;
    // The receipts below move up one row, all columns together.
    for (int r = CurrentRow; !cell(ColReceiptNo, r + 1).isEmpty(); ++r) {
        for (int c = 0; c < ColumnCount; ++c) {
            setCell(c, r, cell(c, r + 1));
            setCell(c, r + 1, QString());
        }
    }
    saveRegister();
    refreshGrid();
}

void MainWindow::chooseTableFont() {
    if (const std::optional<FontChoice> chosen = dialogs().chooseFont(tableFontChoice, this)) {
        tableFontChoice = *chosen;
        setControlFont(*receiptGrid, chosen->font, chosen->color);
    }
    // The font file is written whether a font was confirmed or not.
    saveFonts();
}
