#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>

#include <memory>
#include <span>

class QGroupBox;
class QFrame;

// What every window of the program shares: designed geometry in twips, the designed
// fonts and colours, clickable labels and the banner set along the windows' edges.
namespace FormKit {

// Designed positions are in twips: 15 to a pixel at 96 dots per inch.
constexpr int twips(int value)
{
    return value >= 0 ? (value + 7) / 15 : -((-value + 7) / 15);
}

// One control's designed place relative to its container. A width of 0 means the
// control is sized to its text.
struct Placement
{
    const char *name;
    int left;
    int top;
    int width;
    int height;
};

QRect rectOf(const Placement &placement);

// Places every named control found below root; a name that is missing is a bug.
void placeAll(QWidget *root, std::span<const Placement> table);

// The designed colours the windows share.
inline const QColor Plum(64, 0, 64);          // window and frame background
inline const QColor Parchment(172, 162, 151); // captions and reading text
inline const QColor Grey(128, 128, 128);      // headings and banner text

// Fonts are sized in pixels so the layout holds whatever the screen's DPI.
QFont verdana(qreal points, bool bold = false, bool underline = false);
QFont msSansSerif(qreal points, bool bold = false);

// Plain text on a transparent (or given) background in the given colour.
void setTextColour(QWidget *widget, const QColor &colour, const QColor &background = QColor());
void setBackground(QWidget *widget, const QColor &colour);
// A frame with its caption on the top border, like the classic group frame.
QGroupBox *addFrame(QWidget *parent, const char *name, const QString &caption, const QColor &background,
                    const QColor &captionColour, const QFont &captionFont);

QString windowCaption();
void prepareWindow(QWidget *window, const char *name);
// Where a window of the given size (frame included) stands centred in the screen's
// available area: never above or left of it, even when the window is the larger.
QPoint centredPlace(const QSize &windowSize, const QRect &available);
void centreOnScreen(QWidget *window);
// Lets Enter and Return press whichever of the window's buttons has the focus.
void pressButtonsOnEnter(QWidget *window);

// A label that reacts to a click and shows the pointing-hand cursor. It is a link for the
// keyboard and for screen readers too: Tab reaches it, Enter and Space open it as a click
// does, it shows when it has the focus, and it is exposed as a link whose description
// (its accessibleDescription) names the page it opens.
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

    // Being focusable, the label lays its text out in a text control, which on its first
    // paint does so five times over. Without the focus it draws from one layout of its
    // own, made the way the control's is and so drawn the same, kept for repaints.
    std::unique_ptr<LaidOutText> m_laidOut;
};

// A label whose text Tab reaches and the keyboard can select (the reading's lines). A
// focusable label lays its text out in a text document, several times over, each time it
// is shown. Until it has the focus or a selection, this one draws left-aligned plain
// text that sits at the top or on one line straight onto the widget instead, at a
// fraction of the cost; for the reading's texts that gives the very same pixels (the
// result window's tests compare every sign's lines at single and double density).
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

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                 const QColor &colour);
// Sizes a label to its text as adjustSize() does, measuring plain one-line text once
// where adjustSize lays it out three times over.
void fitToText(QLabel *label);
ReadableLabel *addReadableLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                                const QColor &colour);
// page says what the link opens, for screen readers: "the forum's home page".
LinkLabel *addLinkLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                        const QColor &colour, const QString &page = QString());

// Puts the window's link labels, in reading order, at the end of its Tab order, after the
// designed controls. Call it once the designed controls and their Tab order exist.
void appendLinksToTabOrder(QWidget *window);

// The banner set: the forum strip along the top and the two overlapping offer labels in
// a frame along the bottom, co-brand offer in front as designed.
struct Banners
{
    LinkLabel *forumStrip = nullptr;
    QFrame *frame = nullptr;
    LinkLabel *fullBrand = nullptr;
    LinkLabel *coBrand = nullptr;

    // Brings one offer to the front. The twin behind it is hidden as well, so neither Tab
    // nor a screen reader lands on a label nobody can see.
    void bringToFront(LinkLabel *offer) const;
};
Banners addBanners(QWidget *client, bool stripWithFinalStop, const QColor &frameBackground,
                   const QColor &textColour);

} // namespace FormKit
