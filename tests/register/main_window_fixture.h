#pragma once
// A main window standing in its own empty working directory, with the dialog seam and the
// clock replaced, and helpers that put receipts into its table as the intake dialog would.
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QtTest>
#include <memory>

struct MainWindowFixture {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>();

    MainWindowFixture() { ui.calls.clear(); } // start-up's own messages are not the test's

    // Appends a receipt numbered like the intake dialog does; every column gets a text that
    // names its column and row, so a moved row is recognised in each of its 17 cells.
    void addReceipt(const QString& client = {}, const QString& ready = QStringLiteral("-"),
                    const QString& issued = {}) {
        const int row = form->RecordCount + 1;
        for (int c = 0; c < ColumnCount; ++c)
            form->setCell(c, row, QStringLiteral("c%1 r%2").arg(c).arg(form->NextReceiptNo));
        form->setCell(ColReceiptNo, row, QString::number(form->NextReceiptNo));
        form->setCell(ColClient, row,
                      client.isEmpty() ? QStringLiteral("Клиент %1").arg(row) : client);
        form->setCell(ColReady, row, ready);
        form->setCell(ColIssued, row, issued);
        ++form->RecordCount;
        ++form->NextReceiptNo;
        form->refreshGrid();
    }

    QStringList rowTexts(int row) const {
        QStringList texts;
        for (int c = 0; c < ColumnCount; ++c)
            texts << form->cell(c, row);
        return texts;
    }

    // Shows the window and waits until it is active, so that shortcuts reach it.
    bool showActive() {
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }

    // Types the text key by key, as the keyboard would; Cyrillic letters included, which
    // QTest::keyClicks cannot name as keys.
    static void type(QWidget* target, const QString& text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    static bool noWindowLeftOpen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                return false;
        return true;
    }
};
