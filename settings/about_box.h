#pragma once
// The About box: name, version, authorship and two addresses handed to the system.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    // The main window's "О программе" (TForm1.N2Click).
    void openFromMainWindow();

    // The addresses set when the program is built (CMake cache variables).
    static QString contactEmail();
    static QString webSite();

    void Label1Click(); // the e-mail address: to the mail program
    void Label2Click(); // the web site: to the web browser

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* OKButton = nullptr;
};
