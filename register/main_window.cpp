#include "register/main_window.h"

#include "platform/form_design.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "register/font_file.h"
#include "register/receipt_grid.h"
#include "register/register_file_store.h"
#include "register/search.h"
#include "register/status_painter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_store(std::make_unique<RegisterFileStore>()) {
    setupUi(this);
    applyFormDesign(*this);
    completeControls();
    connectMenu();
    startUp();
    // Connected after the creation step, which fills the search field list: choosing its
    // first item there is not the user's change of the search field.
    connectControls();
    followWarrantyCells();
    showWarrantyStatus();
    new WindowShortcuts(*this);
}

MainWindow::~MainWindow() = default;

QFont MainWindow::designedTableFont() {
    return ReceiptGrid::designedFont();
}

void MainWindow::completeControls() {
    // uic sizes a top-level window but does not place it.
    if (const QScreen* shown = screen()) {
        QRect centred = geometry();
        centred.moveCenter(shown->availableGeometry().center());
        move(centred.topLeft());
    }
    setWindowIcon(pictureIcon(Picture::AppIcon));
    searchPicture->setPixmap(picture(Picture::Search));
    newReceiptButton->setIcon(pictureIcon(Picture::NewReceipt));
    deleteButton->setIcon(pictureIcon(Picture::Delete));
    issueButton->setIcon(pictureIcon(Picture::Issue));
    receiptGrid->setTable(m_table);
    m_painter = new StatusPainter(*this, receiptGrid);
    receiptGrid->setItemDelegate(m_painter);
    // A form's separator has no name of its own.
    for (QAction* item : actionsMenu->actions())
        if (item->isSeparator())
            item->setObjectName(QStringLiteral("actionsSeparator"));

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

void MainWindow::connectMenu() {
    // Each item runs its handler, or the command the main program installed for it.
    auto bind = [this](QAction* item, std::function<void()> handler) {
        connect(item, &QAction::triggered, this, [this, handler] { runCommand(handler); });
    };
    auto installed = [](std::function<void()>& command) {
        return [&command] {
            if (command)
                command();
        };
    };
    bind(newReceiptAction, installed(commands.newReceipt));
    bind(deleteAction, [this] { deleteSelectedReceipt(); });
    bind(reportAction, installed(commands.report));
    bind(printAction, installed(commands.printReceipt));
    bind(exportCsvAction, installed(commands.exportCsv));
    // The form keeps these two in the menu hidden and disabled: bound to their operations,
    // and never run.
    bind(saveAction, [this] { saveRegister(); });
    bind(loadAction, [this] { loadRegister(); });
    bind(receiptSettingsAction, installed(commands.receiptSettings));
    bind(warrantyTermsAction, installed(commands.warrantyTerms));
    bind(generalSettingsAction, installed(commands.generalSettings));
    bind(backupsAction, installed(commands.backups));
    bind(aboutAction, installed(commands.about));
    bind(exitAction, [this] { exitProgram(); });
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
    showWarrantyStatus();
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
    saveDeletedReceipt(CurrentRow);
    refreshGrid();
}

void MainWindow::chooseTableFont() {
    if (const std::optional<FontChoice> chosen =
            dialogs().chooseFont(fontChoiceOf(*receiptGrid), this)) {
        setControlFont(*receiptGrid, chosen->font, chosen->color);
    }
    // The font file is written whether a font was confirmed or not.
    saveFonts();
}
