#pragma once

#include <QLabel>

#include <memory>

// Clickable labels that open web pages: the label itself, what screen readers see of it,
// and its place at the end of a window's Tab order.
namespace FormKit {

// A label that reacts to a click and shows the pointing-hand cursor. It is a link for the
// keyboard and for screen readers too: Tab reaches it, Enter and Space open it as a click
// does, it shows when it has the focus, and it is exposed as a link whose description
// (its accessibleDescription) names the page it opens.
//
// Drawn by hand because a focusable QLabel lays its text out five times on its first paint;
// with the focus it hands over to QLabel's drawing. Pixels guarded by tst_frmcareerastrology's
// links_drawAsFocusableLabelsDo, at single and double density.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const char *name, QWidget *parent);
    ~LinkLabel() override;

    // What a click does; also the press action offered to assistive technology.
    void activate();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct LaidOutText;
    bool paintAsTextControlDoes();

    // Without the focus it draws from one layout of its own, made the way the text
    // control's is and so drawn the same, kept for repaints.
    std::unique_ptr<LaidOutText> m_laidOut;
};

// page says what the link opens, for screen readers: "the forum's home page".
LinkLabel *addLinkLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                        const QColor &colour, const QString &page = QString());

// Puts the window's link labels, in reading order, at the end of its Tab order, after the
// designed controls. Call it once the designed controls and their Tab order exist.
void appendLinksToTabOrder(QWidget *window);

} // namespace FormKit
