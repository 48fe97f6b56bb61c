#include "formkit.h"

#include "shell/shutdown.h"
#include "signpictures.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextFrame>

#include <cmath>

namespace FormKit {

QRect rectOf(const Placement &placement)
{
    return QRect(twips(placement.left), twips(placement.top), twips(placement.width),
                 twips(placement.height));
}

void placeAll(QWidget *root, std::span<const Placement> table)
{
    for (const Placement &placement : table) {
        QWidget *widget = root->findChild<QWidget *>(QLatin1String(placement.name));
        Q_ASSERT_X(widget, "FormKit::placeAll", placement.name);
        if (!widget)
            continue;
        if (placement.width == 0) {
            widget->move(twips(placement.left), twips(placement.top));
            if (auto *label = qobject_cast<QLabel *>(widget))
                fitToText(label);
            else
                widget->adjustSize();
        } else {
            widget->setGeometry(rectOf(placement));
        }
    }
}

namespace {

QFont designedFont(const QString &family, qreal points, bool bold, bool underline)
{
    // Verdana and MS Sans Serif are rarely installed on Linux; DejaVu Sans shares
    // Verdana's wide metrics, so designed text still fits its boxes.
    static const bool substitutesInstalled = [] {
        const QStringList substitutes = {QStringLiteral("DejaVu Sans"), QStringLiteral("Bitstream Vera Sans")};
        QFont::insertSubstitutions(QStringLiteral("Verdana"), substitutes);
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), substitutes);
        return true;
    }();
    Q_UNUSED(substitutesInstalled);

    QFont font(family);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QFont verdana(qreal points, bool bold, bool underline)
{
    return designedFont(QStringLiteral("Verdana"), points, bold, underline);
}

QFont msSansSerif(qreal points, bool bold)
{
    return designedFont(QStringLiteral("MS Sans Serif"), points, bold, false);
}

// Colours are set through palettes, never style sheets: one style sheet anywhere in a
// window brings in the style sheet machinery for it, which costs start-up time and memory.
void setTextColour(QWidget *widget, const QColor &colour, const QColor &background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    if (background.isValid())
        palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(background.isValid());
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

namespace {

// The classic group frame: a one-pixel grey border half a caption below the top, and the
// caption on that border, left, on the frame's own background.
class CaptionFrame : public QGroupBox
{
public:
    CaptionFrame(const QString &caption, const QColor &background, const QColor &captionColour, QWidget *parent)
        : QGroupBox(caption, parent)
        , m_background(background)
        , m_captionColour(captionColour)
    {
        // The controls in a frame keep the standard look, whatever the window's colours.
        QPalette standard = QGuiApplication::palette();
        standard.setResolveMask(~QPalette::ResolveMask(0)); // every role set here, none inherited
        setPalette(standard);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QRect box = rect().adjusted(0, metrics.height() / 2, 0, 0);
        painter.fillRect(box, m_background);
        painter.setPen(FrameBorder);
        painter.drawRect(box.adjusted(0, 0, -1, -1));

        // The caption's box is padded by two pixels each side; the text is centred in the
        // width of the caption plus a space.
        const QString spaced = title() + u' ';
        const QRect caption(8, 0, metrics.horizontalAdvance(spaced) + 4, metrics.height());
        painter.fillRect(caption, m_background);
        painter.setPen(m_captionColour);
        const QRect text(caption.left() + 2, 0, metrics.size(Qt::TextShowMnemonic, spaced).width(), caption.height());
        painter.drawText(text, Qt::AlignHCenter | Qt::TextHideMnemonic, title());
    }

private:
    QColor m_background;
    QColor m_captionColour;
};

} // namespace

QGroupBox *addFrame(QWidget *parent, const char *name, const QString &caption, const QColor &background,
                    const QColor &captionColour, const QFont &captionFont)
{
    auto *frame = new CaptionFrame(caption, background, captionColour, parent);
    frame->setObjectName(QLatin1String(name));
    // Otherwise a frame inside another frame is read out with the outer frame's caption.
    frame->setAccessibleName(caption);
    frame->setFont(captionFont);
    return frame;
}

QString windowCaption()
{
    return QStringLiteral("Quorvane v" QUORVANE_VERSION);
}

void prepareWindow(QWidget *window, const char *name)
{
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(windowCaption());
    window->setWindowIcon(SignPictures::ProgramIcon());
    window->setAttribute(Qt::WA_DeleteOnClose);
    Program::RegisterWindow(window);
}

QPoint centredPlace(const QSize &windowSize, const QRect &available)
{
    const QPoint centred =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, windowSize, available).topLeft();
    // A window larger than the screen (a big scale factor on a small screen) keeps its
    // top-left corner, and so its menus and caption, on the screen.
    return QPoint(qMax(centred.x(), available.left()), qMax(centred.y(), available.top()));
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(centredPlace(window->frameGeometry().size(), screen->availableGeometry()));
}

void pressButtonsOnEnter(QWidget *window)
{
    // Outside dialogs Qt leaves Enter on a focused button unanswered; auto-default buttons
    // take it as a click, as Space already is.
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->setAutoDefault(true);
}

void initLabel(QLabel *label, const QString &text, const QFont &font, const QColor &colour)
{
    // Names and texts are shown as typed, never interpreted as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    setTextColour(label, colour);
}

void layOutAsLabelDoes(QTextDocument &document, const QLabel *label, int width)
{
    document.setUndoRedoEnabled(false);
    document.setDefaultFont(label->font());
    document.setPlainText(label->text());
    QTextOption option = document.defaultTextOption();
    option.setAlignment(label->alignment());
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    document.setDefaultTextOption(option);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(0);
    document.rootFrame()->setFrameFormat(frame);
    document.setTextWidth(width);
}

void fitToText(QLabel *label)
{
    label->ensurePolished();
    // QLabel's size hint measures the text for its minimum size too, three layouts in all;
    // for plain text on one line, without frame, margins or mnemonic, they agree with this
    // one measurement, taken as QLabel takes it.
    const QString text = label->text();
    const bool plainLine = label->textFormat() == Qt::PlainText && !label->wordWrap() && label->margin() == 0
                           && label->indent() < 0 && label->frameWidth() == 0
                           && label->contentsMargins().isNull() && label->minimumSize().isNull()
                           && !label->buddy() && label->pixmap().isNull() && !text.isEmpty();
    if (!plainLine) {
        label->adjustSize();
        return;
    }
    const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // As QLabel does: centring is dropped, as it only adds rounding to a size.
    const int flags = int(QStyle::visualAlignment(direction, label->alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter))
                      | Qt::TextExpandTabs;
    label->resize(label->fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text).size());
}

} // namespace FormKit
