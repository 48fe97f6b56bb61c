#pragma once

#include "engine/modcareerastrology.h"
#include "report/reportdocument.h"

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QPixmap;
class QPushButton;

namespace FormKit {
struct Banners;
class ReadableLabel;
}

// Shows one reading: the sign's picture and name, its career paragraph and the twelve
// trait rows. Back leads to a fresh main window; any other way out to the exit screen.
class FrmCareerAstrology : public QMainWindow
{
    Q_OBJECT
public:
    // The window as designed, before any reading is composed into it.
    explicit FrmCareerAstrology(QWidget *parent = nullptr);
    // The window showing a reading, as ShowReading would leave a designed one, built
    // straight with the reading's texts and picture.
    explicit FrmCareerAstrology(const modCareerAstrology::ComposedReading &reading, QWidget *parent = nullptr);
    ~FrmCareerAstrology() override;

    void ShowReading(const modCareerAstrology::ComposedReading &reading);
    // What the report restates: the reading on display and the details it was asked for.
    ReportDocument::Sources reportSources() const;

public slots:
    void cmdBack_Click();
    void cmdExit_Click();
    void cmdPrint_Click();
    // Keeps the report as a PDF file, without a printer.
    void mnuSavePdf_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    FrmCareerAstrology(const modCareerAstrology::ComposedReading *reading, QWidget *parent);
    void createWidgets(const modCareerAstrology::ComposedReading &contents);
    // The sign picture, and the name a screen reader gives it.
    void showPictureAndNames(const modCareerAstrology::ComposedReading &contents, const QPixmap &picture);
    static QString describe(const modCareerAstrology::ComposedReading &reading);
    void createMenus();
    void connectSignals();
    void Form_Unload();

    QWidget *m_client = nullptr;
    QLabel *m_lblSunSign = nullptr;
    QLabel *m_picSunSign = nullptr;
    // lblDisplay_0, the career paragraph, and lblDisplay_1 .. _12, the trait lines by trait index.
    FormKit::ReadableLabel *m_careerProfile = nullptr;
    std::array<FormKit::ReadableLabel *, modCareerAstrology::TraitCount> m_traitLines{};
    QPushButton *m_cmdPrint = nullptr;
    QPushButton *m_cmdBack = nullptr;
    QPushButton *m_cmdExit = nullptr;
    QAction *m_mnuPrint = nullptr;
    QAction *m_mnuSavePdf = nullptr;
    QAction *m_mnuBack = nullptr;
    QAction *m_mnuExit = nullptr;
    std::unique_ptr<FormKit::Banners> m_banners;
    // Set while Back replaces this window by the main window, so closing stays quiet.
    bool m_goingBack = false;
};
