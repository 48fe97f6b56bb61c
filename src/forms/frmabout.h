#pragma once

#include <QDialog>

// The About box: name, version, a description and the vendor's links. Fixed content,
// shown modally from the Help menus; OK, Enter and Esc close it.
class FrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAbout(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void cmdOK_Click();
};
