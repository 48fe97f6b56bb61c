#pragma once

#include "report/reportdocument.h"

#include <QDialog>

#include <memory>

class QPushButton;
class ReportBox;

namespace FormKit {
struct Banners;
}

// The report window: shows the report of the reading on display and prints or saves it.
// Opened modally from the result window and built afresh each time.
class FrmSave : public QDialog
{
    Q_OBJECT
public:
    explicit FrmSave(const ReportDocument::Sources &sources, QWidget *parent = nullptr);
    ~FrmSave() override;

public slots:
    void cmdPrint_Click();
    void cmdSave_Click();

private:
    void createWidgets();
    void connectSignals();
    void Form_Load(const ReportDocument::Sources &sources);

    ReportBox *m_rtb = nullptr;
    QPushButton *m_cmdPrint = nullptr;
    QPushButton *m_cmdSave = nullptr;
    std::unique_ptr<FormKit::Banners> m_banners;
};
