#pragma once
// The About box: name, version, authorship and two addresses handed to the system.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
    // The main window's "О программе" (MainWindow::aboutAction).
    void openFromMainWindow();

    // The addresses set when the program is built (CMake cache variables).
    static QString contactEmail();
    static QString webSite();

    void writeEmail();  // the e-mail address: to the mail program
    void openWebSite(); // the web site: to the web browser

    QFrame* panel = nullptr;
    QLabel* programIcon = nullptr;
    QLabel* productNameLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* commentsLabel = nullptr;
    QLabel* emailLabel = nullptr;
    QLabel* webSiteLabel = nullptr;
    QPushButton* okButton = nullptr;
};
