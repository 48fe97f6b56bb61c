#pragma once

#include "report/reportlinks.h"

#include <QTextEdit>

#include <optional>

// The report window's read-only box. Web addresses in it are links: underlined on screen
// only, a pointing hand over them, opened by a left-button press. Whatever the user does
// with the mouse in it, or any change of its text, empties the clipboard, so the report
// is not copied out of the program.
class ReportBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit ReportBox(QWidget *parent = nullptr);

    // The link under a point of the viewport, if any.
    std::optional<ReportLinks::Link> linkAt(const QPoint &viewportPoint) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void findLinks();
    void updatePointer(const QPoint &viewportPoint);
    static void emptyClipboard();

    QList<ReportLinks::Link> m_links; // in document positions
    Qt::CursorShape m_textPointer = Qt::IBeamCursor;
};
