#pragma once

#include "report/filename.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QDropEvent;
class QLineEdit;
class QPushButton;

namespace FormKit {
struct Banners;
}

// The window where the user enters a name and a birth date and asks for a reading.
// Closing it other than for a reading leads to the exit screen.
class FrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

    enum class Offer { CoBrand, FullBrand };
    void BringOfferToFront(Offer offer);

    // Opens a saved reading: fills the fields from the file and runs the reading as the
    // reading button would. The Open button, a file named on the command line and a file
    // dropped on the window all come here.
    void OpenReadingFile(const FileName &file);

public slots:
    void cmdProceed_Click();
    void cmdOpen_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createWidgets();
    void createMenus();
    void connectSignals();
    void Form_Load();
    void Form_Unload();
    void takeDraggedFile(QDropEvent *event);

    QWidget *m_client = nullptr;
    QLineEdit *m_txtName = nullptr;
    QComboBox *m_cboMonth = nullptr;
    QComboBox *m_cboDate = nullptr;
    QComboBox *m_cboYear = nullptr;
    QPushButton *m_cmdProceed = nullptr;
    QPushButton *m_cmdOpen = nullptr;
    QAction *m_mnuExit = nullptr;
    std::unique_ptr<FormKit::Banners> m_banners;
    // Set while a reading takes over from this window, so closing it stays quiet.
    bool m_handingOverToReading = false;
};
