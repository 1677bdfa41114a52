#include "register/main_window.h"

#include "platform/pictures.h"
#include "platform/program_error.h"
#include "register/receipt_grid.h"
#include "register/status_painter.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zavlin"));
    createControls();
    createMenu();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::createControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    resize(1046, 710);

    auto place = [](QWidget* w, const char* name, int x, int y, int width = -1, int height = -1) {
        w->setObjectName(QString::fromLatin1(name));
        if (width < 0)
            w->move(x, y);
        else
            w->setGeometry(x, y, width, height);
    };
    Image1 = new QLabel(central);
    place(Image1, "Image1", 16, 8, 73, 73);
    Image1->setPixmap(picture(Picture::Search));
    Image1->setToolTip(QStringLiteral("Искать :)"));
    Label3 = new QLabel(QStringLiteral("Искать"), central);
    place(Label3, "Label3", 104, 32);
    Edit1 = new QLineEdit(central);
    place(Edit1, "Edit1", 144, 29, 145, 21);
    Label4 = new QLabel(QStringLiteral("в поле"), central);
    place(Label4, "Label4", 296, 32);
    ComboBox1 = new QComboBox(central);
    place(ComboBox1, "ComboBox1", 336, 29, 145, 21);
    Button1 = new QPushButton(QStringLiteral("Очистить"), central);
    place(Button1, "Button1", 184, 56, 75, 17);
    Button2 = new QPushButton(QStringLiteral("Далее->"), central);
    place(Button2, "Button2", 260, 56, 75, 17);
    Label1 = new QLabel(central);
    place(Label1, "Label1", 840, 0);
    Label2 = new QLabel(central);
    place(Label2, "Label2", 840, 56);
    StringGrid1 = new ReceiptGrid(m_table, central);
    place(StringGrid1, "StringGrid1", 8, 96, 1001, 473);
    m_painter = new StatusPainter(*this, StringGrid1);
    StringGrid1->setItemDelegate(m_painter);
    BitBtn2 = new QPushButton(QStringLiteral("Новый"), central);
    place(BitBtn2, "BitBtn2", 112, 584, 217, 57);
    BitBtn1 = new QPushButton(QStringLiteral("Удалить"), central);
    place(BitBtn1, "BitBtn1", 376, 584, 217, 57);
    BitBtn3 = new QPushButton(QStringLiteral("Выдать"), central);
    place(BitBtn3, "BitBtn3", 648, 584, 217, 57);
    Button3 = new QPushButton(QStringLiteral("Шрифт таблицы"), central);
    place(Button3, "Button3", 920, 568, 89, 17);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));

    connect(BitBtn2, &QPushButton::clicked, this, [this] { runCommand(commands.newReceipt); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { runCommand(commands.editAndIssue); });
    connect(StringGrid1, &ReceiptGrid::doubleClickNotification, this,
            [this] { runCommand(commands.editAndIssue); });
    connect(StringGrid1, &ReceiptGrid::clickNotification, this, [this] { StringGrid1Click(); });
}

void TForm1::createMenu() {
    auto action = [this](QMenu* menu, const char* name, const QString& text,
                         const QKeySequence& key, std::function<void()> handler) {
        auto* a = menu ? menu->addAction(text) : menuBar()->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, handler] { runCommand(handler); });
        return a;
    };
    QMenu* n1 = menuBar()->addMenu(QStringLiteral("Действия"));
    n1->setObjectName(QStringLiteral("N1"));
    N3 = action(n1, "N3", QStringLiteral("Новая квитанция"), QKeySequence(Qt::CTRL | Qt::Key_N),
                [this] { if (commands.newReceipt) commands.newReceipt(); });
    N4 = action(n1, "N4", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete),
                [this] { BitBtn1Click(); });
    N16 = action(n1, "N16", QStringLiteral("Отчеты"), QKeySequence(Qt::Key_F1),
                 [this] { if (commands.report) commands.report(); });
    n1->addSeparator()->setObjectName(QStringLiteral("N5"));
    N6 = action(n1, "N6", QStringLiteral("Печать"), QKeySequence(Qt::CTRL | Qt::Key_P),
                [this] { if (commands.printReceipt) commands.printReceipt(); });
    N9 = action(n1, "N9", QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S),
                [this] { Save(); });
    N10 = action(n1, "N10", QStringLiteral("Загрузить"), QKeySequence(Qt::CTRL | Qt::Key_O),
                 [this] { Open(); });
    for (QAction* hidden : {N9, N10}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    QMenu* n7 = menuBar()->addMenu(QStringLiteral("Настройки"));
    n7->setObjectName(QStringLiteral("N7"));
    N8 = action(n7, "N8", QStringLiteral("Квитанция"), {},
                [this] { if (commands.receiptSettings) commands.receiptSettings(); });
    N12 = action(n7, "N12", QStringLiteral("Гарантийный талон"), {},
                 [this] { if (commands.warrantyTerms) commands.warrantyTerms(); });
    N13 = action(n7, "N13", QStringLiteral("Общее настройки"), {},
                 [this] { if (commands.generalSettings) commands.generalSettings(); });
    N2 = action(nullptr, "N2", QStringLiteral("О программе"), QKeySequence(Qt::Key_F2),
                [this] { if (commands.about) commands.about(); });
    N2->setStatusTip(QStringLiteral("Показать информация о разработчике"));
    N11 = action(nullptr, "N11", QStringLiteral("Выход"), {}, [this] { N11Click(); });
}

void TForm1::runCommand(const std::function<void()>& command) {
    if (command)
        guarded(command);
}

void TForm1::N11Click() { close(); }

// Searches, delete and the table font come with the main window's commands.
void TForm1::Edit1Change() {}
void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::Image1Click() {}
void TForm1::StringGrid1Click() { CurrentRow = StringGrid1->selectionBottom(); }
void TForm1::BitBtn1Click() {}
void TForm1::Button3Click() {}
