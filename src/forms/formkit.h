#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>

#include <span>

class QGroupBox;
class QTextDocument;
class QFrame;

// What every window of the program shares: designed geometry in twips, the designed fonts
// and colours, caption frames, plain labels sized to their text, and window set-up.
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
inline const QColor Plum(64, 0, 64);            // window and frame background
inline const QColor Parchment(172, 162, 151);   // captions and reading text
inline const QColor Grey(128, 128, 128);        // headings and banner text
inline const QColor FrameBorder(150, 150, 150); // frame borders

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &a, const QColor &b);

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

// Plain text (never markup) in the given font and colour.
void initLabel(QLabel *label, const QString &text, const QFont &font, const QColor &colour);
// A label of the given kind (QLabel or one derived from it) showing plain text.
template <typename Label = QLabel>
Label *addLabel(QWidget *parent, const char *name, const QString &text, const QFont &font, const QColor &colour)
{
    auto *label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    initLabel(label, text, font, colour);
    return label;
}
// Lays the label's plain text out in document at the given width as QLabel's text control
// does, everything set before the width so that it lays out once.
void layOutAsLabelDoes(QTextDocument &document, const QLabel *label, int width);
// Sizes a label to its text as adjustSize() does, measuring plain one-line text once
// where adjustSize lays it out three times over.
void fitToText(QLabel *label);

} // namespace FormKit
