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

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zavlin"));
    setWindowIcon(pictureIcon(Picture::AppIcon));
    setFont(designedTableFont());
    createControls();
    createMenu();
    FormCreate();
    // Connected after the creation step, which fills the search field list: choosing its
    // first item there is not the user's change of the search field.
    connectControls();
    new WindowShortcuts(*this);
}

TForm1::~TForm1() = default;

QFont TForm1::designedTableFont() {
    return ReceiptGrid::designedFont();
}

void TForm1::createControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    resize(insideOf(1046, 710));
    if (const QScreen* shown = screen()) {
        QRect centred = geometry();
        centred.moveCenter(shown->availableGeometry().center());
        move(centred.topLeft());
    }

    Image1 = new QLabel(central);
    Image1->setPixmap(picture(Picture::Search));
    Image1->setScaledContents(true);
    Image1->setToolTip(QStringLiteral("Искать :)"));
    place(Image1, "Image1", 16, 8, 73, 73);
    Label3 = new QLabel(QStringLiteral("Искать"), central);
    place(Label3, "Label3", 104, 32);
    Edit1 = new QLineEdit(central);
    place(Edit1, "Edit1", 144, 29, 145, 21);
    Label3->setBuddy(Edit1);
    Label4 = new QLabel(QStringLiteral("в поле"), central);
    place(Label4, "Label4", 296, 32);
    ComboBox1 = new QComboBox(central);
    place(ComboBox1, "ComboBox1", 336, 29, 145, 21);
    Label4->setBuddy(ComboBox1);
    Button1 = new QPushButton(QStringLiteral("Очистить"), central);
    place(Button1, "Button1", 184, 56, 75, 17);
    Button2 = new QPushButton(QStringLiteral("Далее->"), central);
    place(Button2, "Button2", 260, 56, 75, 17);
    Label1 = new QLabel(central);
    Label1->setFont(clockFont(48));
    place(Label1, "Label1", 840, 0);
    Label2 = new QLabel(central);
    Label2->setFont(clockFont(32));
    place(Label2, "Label2", 840, 56);
    StringGrid1 = new ReceiptGrid(m_table, central);
    place(StringGrid1, "StringGrid1", 8, 96, 1001, 473);
    m_painter = new StatusPainter(*this, StringGrid1);
    StringGrid1->setItemDelegate(m_painter);
    BitBtn2 = bigButton(central, "BitBtn2", QStringLiteral("Новый"), Picture::NewReceipt, 112);
    BitBtn2->setToolTip(QStringLiteral("Создать новую квитанцию (запись)"));
    BitBtn1 = bigButton(central, "BitBtn1", QStringLiteral("Удалить"), Picture::Delete, 376);
    BitBtn1->setToolTip(QStringLiteral("Удалить выбраную запись"));
    BitBtn3 = bigButton(central, "BitBtn3", QStringLiteral("Выдать"), Picture::Issue, 648);
    Button3 = new QPushButton(QStringLiteral("Шрифт таблицы"), central);
    place(Button3, "Button3", 920, 568, 89, 17);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
}

void TForm1::connectControls() {
    auto handle = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    };
    handle(Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
    handle(ComboBox1, &QComboBox::currentIndexChanged, &TForm1::Edit1Change);
    handle(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    handle(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    handle(BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    handle(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    handle(StringGrid1, &ReceiptGrid::clickNotification, &TForm1::StringGrid1Click);
    new ClickWatcher(*Image1, [this] { runCommand([this] { Image1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { runCommand(commands.newReceipt); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { runCommand(commands.editAndIssue); });
    connect(StringGrid1, &ReceiptGrid::doubleClickNotification, this,
            [this] { runCommand(commands.editAndIssue); });
}

void TForm1::createMenu() {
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
    n1->setObjectName(QStringLiteral("N1"));
    N3 = action(n1, "N3", QStringLiteral("Новая квитанция"), QKeySequence(Qt::CTRL | Qt::Key_N),
                installed(commands.newReceipt));
    N4 = action(n1, "N4", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete),
                [this] { BitBtn1Click(); });
    N16 = action(n1, "N16", QStringLiteral("Отчеты"), QKeySequence(Qt::Key_F1),
                 installed(commands.report));
    n1->addSeparator()->setObjectName(QStringLiteral("N5"));
    N6 = action(n1, "N6", QStringLiteral("Печать"), QKeySequence(Qt::CTRL | Qt::Key_P),
                installed(commands.printReceipt));
    N9 = action(n1, "N9", QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S),
                [this] { Save(); });
    N10 = action(n1, "N10", QStringLiteral("Загрузить"), QKeySequence(Qt::CTRL | Qt::Key_O),
                 [this] { Open(); });
    // Kept in the menu, bound to their operations, and never run.
    for (QAction* hidden : {N9, N10}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    QMenu* n7 = menuBar()->addMenu(QStringLiteral("Настройки"));
    n7->setObjectName(QStringLiteral("N7"));
    N8 = action(n7, "N8", QStringLiteral("Квитанция"), {}, installed(commands.receiptSettings));
    N12 = action(n7, "N12", QStringLiteral("Гарантийный талон"), {},
                 installed(commands.warrantyTerms));
    N13 = action(n7, "N13", QStringLiteral("Общее настройки"), {},
                 installed(commands.generalSettings));
    N2 = action(nullptr, "N2", QStringLiteral("О программе"), QKeySequence(Qt::Key_F2),
                installed(commands.about));
    N2->setStatusTip(QStringLiteral("Показать информация о разработчике"));
    N2->setToolTip(N2->statusTip());
    N11 = action(nullptr, "N11", QStringLiteral("Выход"), {}, [this] { N11Click(); });
}

void TForm1::runCommand(const std::function<void()>& command) {
    if (command)
        guarded(command);
}

void TForm1::N11Click() {
    close();
}

void TForm1::selectFoundRow(int row) {
    StringGrid1->selectGridRow(row);
    SearchNextRow = row + 1;
}

void TForm1::Edit1Change() {
    SearchNextRow = 1;
    const int row = findPrefixRow(m_table, searchColumn(ComboBox1->currentIndex()), Edit1->text(),
                                  1, lastSearchedRow(RecordCount));
    if (row > 0) {
        selectFoundRow(row);
        return;
    }
    ui().message(QStringLiteral("Не найдено!"));
    // The next key typed replaces the text that found nothing.
    Edit1->selectAll();
}

void TForm1::Button2Click() {
    const int column = searchColumn(ComboBox1->currentIndex());
    if (SearchNextRow == 0)
        SearchNextRow = 1;
    const int row =
        findPrefixRow(m_table, column, Edit1->text(), SearchNextRow, lastSearchedRow(RecordCount));
    if (row > 0)
        selectFoundRow(row);
    else
        ui().message(QStringLiteral("Не найдено!"));
}

void TForm1::Image1Click() {
    if (const int row = findClientRow(m_table, Edit1->text(), RecordCount); row > 0)
        StringGrid1->selectGridRow(row);
}

void TForm1::Button1Click() {
    Edit1->setText(QString());
}

void TForm1::StringGrid1Click() {
    CurrentRow = StringGrid1->selectionBottom();
}

void TForm1::BitBtn1Click() {
    if (cell(ColReceiptNo, CurrentRow).isEmpty()) {
        ui().message(QStringLiteral("В данной строчке нет записей"));
        return;
    }
    if (!ui().confirm(QStringLiteral("Вы действительно хотите удалить данную запись?")))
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
    Save();
    rc();
}

void TForm1::Button3Click() {
    if (const std::optional<FontChoice> chosen = ui().chooseFont(FontDialog1, this)) {
        FontDialog1 = *chosen;
        setControlFont(*StringGrid1, chosen->font, chosen->color);
    }
    // The font file is written whether a font was confirmed or not.
    Savef();
}
