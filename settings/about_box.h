#pragma once
// The About box: name, version, authorship and two addresses handed to the system.
#include "ui_about_box.h"

#include <QDialog>

// The controls are the form's (about_box.ui); the version and the two addresses are the
// build's and are filled in by the constructor.
class AboutBox : public QDialog, public Ui::AboutBox {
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
};
