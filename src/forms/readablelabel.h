#pragma once

#include <QLabel>
#include <QTextCursor>

#include <memory>

class QTextDocument;

// The reading's lines: labels whose text Tab reaches and the keyboard can select.
namespace FormKit {

// Drawn by hand because a focusable QLabel lays its text out in a text document several
// times each time it is shown; with the focus or a selection it hands over to QLabel's
// drawing. Pixels guarded by tst_frmcareerastrology's readingLines_drawAsFocusableLabelsDo
// and readingLine_selectsFromKeyboardThenLooksAsBefore, at single and double density.
//
// Screen readers get its text by character, word and line as drawn, and follow the caret:
// the label moves the caret itself, the way its text control would, so it always knows
// where it is.
class ReadableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ReadableLabel(QWidget *parent);
    ~ReadableLabel() override;

    // Tab focus and keyboard selection. Sizing the label to its text first is cheaper.
    void makeReadable();

    // The text as laid out on screen, lines wrapped as drawn; positions count in it.
    const QTextDocument &laidOut() const;
    // Where the caret and the selection's other end stand.
    int caretPosition() const;
    int anchorPosition() const;
    void setCaret(int anchor, int caret);
    // Where the laid-out text starts inside the label.
    QPoint textOrigin() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void syncCursor() const;

    struct LaidOutText;
    mutable std::unique_ptr<LaidOutText> m_laidOut;
};

} // namespace FormKit
