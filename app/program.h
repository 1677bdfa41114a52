#pragma once
// The program's ten windows, created once in their fixed order and living until the end.
#include <QStringList>
#include <memory>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TAboutBox;
class TForm7;
class TForm8;
class TForm9;
class TForm10;

struct Program {
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Owned here; each later window has the main window as its parent.
    std::unique_ptr<TForm1> Form1;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TAboutBox* AboutBox = nullptr;
    TForm7* Form7 = nullptr;
    TForm8* Form8 = nullptr;
    TForm9* Form9 = nullptr;
    TForm10* Form10 = nullptr;

private:
    void connectCommands();
};

// Application title, icon, and Qt's own dialogs in Russian.
void prepareApplication();

// Where the Russian texts of Qt's dialogs are looked for, first found first: beside the
// program (the Windows layout), in the installed share/zavlin/translations, then in Qt's.
QStringList translationFolders(const QString& programFolder);
