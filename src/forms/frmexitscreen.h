#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The last window of every run: an appeal to visit the forum, the vendor's other
// programs and a refer-a-friend form. It stays above other windows; closing it ends
// the program. Loaded once per run, on first use, and hidden or shown after that.
class FrmExitScreen : public QWidget
{
    Q_OBJECT
public:
    // The one exit screen, loaded (hidden) on first use.
    static FrmExitScreen *Instance();
    static bool IsLoaded();
    // Hides the exit screen if it is loaded; one that is not loaded is not on screen,
    // so nothing is built just to be hidden.
    static void HideIfLoaded();

    // Shows it modeless and on top of the program's other windows.
    void ShowScreen();
    // What a window closing for good does: shows the exit screen, unless the program is
    // already ending and closing its windows itself.
    static void ShowOnLeaving();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrmExitScreen();
    void createWidgets();
    void connectSignals();
    void Form_Load();

    void cmdClose_Click();
    void cmdSubmit_Click();
    void Check1_Click();

    QPushButton *m_check1 = nullptr;
    QPushButton *m_cmdClose = nullptr;
    QPushButton *m_cmdSubmit = nullptr;
    QLineEdit *m_txtName = nullptr;
    QLineEdit *m_txtEmail = nullptr;
    QLineEdit *m_txtFriendName = nullptr;
    QLineEdit *m_txtFriendEmail = nullptr;
    QPlainTextEdit *m_txtMessage = nullptr;
};
