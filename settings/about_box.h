#pragma once
// The About box: name, version, authorship and two addresses handed to the system.
#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    // The main window's "О программе" (TForm1.N2Click).
    void openFromMainWindow();
};
