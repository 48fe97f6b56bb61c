#pragma once

#include <QLabel>

// The reading's lines: labels whose text Tab reaches and the keyboard can select.
namespace FormKit {

// Drawn by hand because a focusable QLabel lays its text out in a text document several
// times each time it is shown; with the focus or a selection it hands over to QLabel's
// drawing. Pixels guarded by tst_frmcareerastrology's readingLines_drawAsFocusableLabelsDo
// and readingLine_selectsFromKeyboardThenLooksAsBefore, at single and double density.
class ReadableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ReadableLabel(QWidget *parent);

    // Tab focus and keyboard selection. Sizing the label to its text first is cheaper.
    void makeReadable();

protected:
    void paintEvent(QPaintEvent *event) override;
};

ReadableLabel *addReadableLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                                const QColor &colour);

} // namespace FormKit
