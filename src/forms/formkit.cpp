#include "formkit.h"

#include "shell/bannertexts.h"
#include "shell/program.h"
#include "shell/weblinks.h"
#include "signpictures.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextFrame>
#include <QtMath>

#include <algorithm>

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

const QColor FrameBorder(150, 150, 150);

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
    return QStringLiteral("Quorvane v1.15");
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

namespace {

// What a screen reader sees of a link label: a link named by its text, described by the
// page it opens, with a press action that does what a click does.
class LinkLabelAccessible : public QAccessibleWidget
{
public:
    explicit LinkLabelAccessible(LinkLabel *label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const LinkLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<LinkLabel *>(widget())->activate();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *linkLabelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(LinkLabel::staticMetaObject.className()) && object && object->isWidgetType())
        return new LinkLabelAccessible(static_cast<LinkLabel *>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(const char *name, QWidget *parent)
    : QLabel(parent)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&linkLabelAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);

    setObjectName(QLatin1String(name));
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the link; a mouse click opens it without moving the focus, as before.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::activate()
{
    emit clicked();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key opens the page once, not once per repeat.
        if (!event->isAutoRepeat() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            activate();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

struct LinkLabel::LaidOutText
{
    QTextDocument document;
    QString text;
    QFont font;
    Qt::Alignment alignment;
    bool wordWrap = false;
    int width = -1;
};

LinkLabel::~LinkLabel() = default;

bool LinkLabel::paintAsTextControlDoes()
{
    // What QLabel's text control is given, and how QLabel places and paints it, for plain
    // text without margin, indent or frame; anything else is left to QLabel.
    if (textFormat() != Qt::PlainText || margin() != 0 || indent() > 0 || frameWidth() != 0
        || text().isRightToLeft())
        return false;
    const QRect area = contentsRect();
    if (!m_laidOut || m_laidOut->text != text() || m_laidOut->font != font() || m_laidOut->alignment != alignment()
        || m_laidOut->wordWrap != wordWrap() || m_laidOut->width != area.width()) {
        // Everything is set before the document is given its layout, so it lays out once.
        m_laidOut = std::make_unique<LaidOutText>();
        m_laidOut->text = text();
        m_laidOut->font = font();
        m_laidOut->alignment = alignment();
        m_laidOut->wordWrap = wordWrap();
        m_laidOut->width = area.width();
        QTextDocument &document = m_laidOut->document;
        document.setUndoRedoEnabled(false);
        document.setDefaultFont(font());
        document.setPlainText(text());
        QTextOption option = document.defaultTextOption();
        option.setAlignment(alignment());
        option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
        document.setDefaultTextOption(option);
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setMargin(0);
        document.rootFrame()->setFrameFormat(frame);
        document.setTextWidth(area.width());
    }
    QAbstractTextDocumentLayout *layout = m_laidOut->document.documentLayout();

    const qreal textHeight = layout->documentSize().height();
    qreal room = 0;
    if (alignment() & Qt::AlignVCenter)
        room = qMax((area.height() - textHeight) / 2, qreal(0));
    else if (alignment() & Qt::AlignBottom)
        room = qMax(area.height() - textHeight, qreal(0));
    const QRect place = QRectF(area.x(), area.y() + room, area.width(), area.height()).toAlignedRect();

    QStyleOption style;
    style.initFrom(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = style.palette;
    if (foregroundRole() != QPalette::Text && isEnabled())
        context.palette.setColor(QPalette::Text, context.palette.color(foregroundRole()));
    QPainter painter(this);
    painter.translate(place.topLeft());
    painter.setClipRect(place.translated(-place.topLeft()));
    layout->draw(&painter, context);
    return true;
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    if (!hasFocus()) {
        if (!paintAsTextControlDoes())
            QLabel::paintEvent(event);
        return;
    }
    // The focus shows in the text's own colour, which the design already sets apart from
    // the background: a tint under the text where the label is transparent, and a dotted
    // frame, doubled where the text leaves room for it.
    const QColor ink = palette().color(foregroundRole());
    {
        QColor tint = ink;
        tint.setAlpha(60);
        QPainter painter(this);
        painter.fillRect(rect(), tint);
    }
    QLabel::paintEvent(event);

    const int textHeight = wordWrap() ? heightForWidth(width()) : sizeHint().height();
    const int penWidth = height() - textHeight >= 4 ? 2 : 1;
    QPen pen(ink, penWidth, Qt::DotLine);
    pen.setJoinStyle(Qt::MiterJoin);
    QPainter painter(this);
    painter.setPen(pen);
    const qreal inset = penWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

namespace {

void initLabel(QLabel *label, const QString &text, const QFont &font, const QColor &colour)
{
    // Names and texts are shown as typed, never interpreted as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    setTextColour(label, colour);
}

template <typename Label>
Label *createLabel(QWidget *parent, const char *name, const QString &text, const QFont &font, const QColor &colour)
{
    auto *label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    initLabel(label, text, font, colour);
    return label;
}

} // namespace

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                 const QColor &colour)
{
    return createLabel<QLabel>(parent, name, text, font, colour);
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

ReadableLabel::ReadableLabel(QWidget *parent)
    : QLabel(parent)
{
}

void ReadableLabel::makeReadable()
{
    setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::TabFocus);
}

void ReadableLabel::paintEvent(QPaintEvent *event)
{
    // The drawing below matches the text control's for left-aligned plain text that sits
    // at the top, or on a single line; anything else, and the caret and selection that
    // only the control can draw, go through QLabel.
    const QString shown = text();
    const Qt::Alignment align = alignment();
    const bool singleLine = !wordWrap() && !shown.contains(u'\n') && !shown.contains(u'\r')
                            && !shown.contains(QChar::LineSeparator) && !shown.contains(QChar::ParagraphSeparator);
    const bool drawnAlike = textFormat() == Qt::PlainText && (align & Qt::AlignHorizontal_Mask) == Qt::AlignLeft
                            && !shown.isRightToLeft() && margin() == 0 && frameWidth() == 0 && indent() <= 0
                            && ((align & Qt::AlignVertical_Mask) == Qt::AlignTop || singleLine);
    if (!drawnAlike || hasFocus() || hasSelectedText()) {
        QLabel::paintEvent(event);
        return;
    }

    // The control centres its text's height in the label (or puts it at the bottom) and
    // draws from the whole pixel above; a single line's height is the font's.
    QRect area = contentsRect();
    qreal room = 0;
    if (align & Qt::AlignVCenter)
        room = (area.height() - QFontMetricsF(font(), this).height()) / 2;
    else if (align & Qt::AlignBottom)
        room = area.height() - QFontMetricsF(font(), this).height();
    area.setTop(area.top() + qFloor(qMax(room, qreal(0))));

    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextForceLeftToRight;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), shown, foregroundRole());
}

ReadableLabel *addReadableLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                                const QColor &colour)
{
    return createLabel<ReadableLabel>(parent, name, text, font, colour);
}

LinkLabel *addLinkLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                        const QColor &colour, const QString &page)
{
    auto *label = new LinkLabel(name, parent);
    initLabel(label, text, font, colour);
    if (!page.isEmpty())
        label->setAccessibleDescription(QStringLiteral("Opens ") + page + QStringLiteral(" in the web browser"));
    return label;
}

void appendLinksToTabOrder(QWidget *window)
{
    // The last control the designed Tab order reaches, before the chain wraps round.
    QWidget *last = nullptr;
    for (QWidget *widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<LinkLabel *>(widget)
            && window->isAncestorOf(widget))
            last = widget;
    }

    // Reading order: top to bottom, then left to right; twins keep their creation order.
    QList<LinkLabel *> links = window->findChildren<LinkLabel *>();
    const auto place = [window](const LinkLabel *link) { return link->mapTo(window, QPoint(0, 0)); };
    std::stable_sort(links.begin(), links.end(), [&place](const LinkLabel *a, const LinkLabel *b) {
        const QPoint pa = place(a);
        const QPoint pb = place(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (LinkLabel *link : std::as_const(links)) {
        if (last)
            QWidget::setTabOrder(last, link);
        last = link;
    }
}

Banners addBanners(QWidget *client, bool stripWithFinalStop, const QColor &frameBackground,
                   const QColor &textColour)
{
    Banners banners;
    banners.forumStrip = addLinkLabel(client, "Label14", WebLinks::ForumStripText(stripWithFinalStop),
                                      verdana(8.25, true, true), textColour, QStringLiteral("the forum's home page"));
    banners.forumStrip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    banners.forumStrip->setWordWrap(true);

    banners.frame = new QFrame(client);
    banners.frame->setObjectName(QStringLiteral("fraFullBrand"));
    banners.frame->setFrameShape(QFrame::Box);
    banners.frame->setLineWidth(1);
    QPalette framePalette = banners.frame->palette();
    framePalette.setColor(QPalette::Window, frameBackground);
    framePalette.setColor(QPalette::WindowText, FrameBorder);
    banners.frame->setPalette(framePalette);
    banners.frame->setAutoFillBackground(true);

    // Created in this order so the co-brand offer lies on top and hides its twin.
    const QFont offerFont = verdana(8.25, true, true);
    banners.fullBrand = addLinkLabel(banners.frame, "lblFullBrand", BannerTexts::FullBrand(), offerFont, textColour,
                                     QStringLiteral("the full-branding offer page"));
    banners.coBrand = addLinkLabel(banners.frame, "lblCobrand",
                                   BannerTexts::CoBrand().replace(QStringLiteral("&&"), QStringLiteral("&")),
                                   offerFont, textColour, QStringLiteral("the co-branding offer page"));
    for (QLabel *offer : {static_cast<QLabel *>(banners.fullBrand), static_cast<QLabel *>(banners.coBrand)}) {
        setTextColour(offer, textColour, frameBackground);
        offer->setAlignment(Qt::AlignCenter);
        offer->setWordWrap(true);
    }

    QObject::connect(banners.forumStrip, &LinkLabel::clicked, &WebLinks::OpenForumHome);
    QObject::connect(banners.fullBrand, &LinkLabel::clicked, &WebLinks::OpenFullBrandPage);
    QObject::connect(banners.coBrand, &LinkLabel::clicked, &WebLinks::OpenCoBrandPage);
    // The co-brand offer, made last, already lies on top. Hiding its twin is all that
    // bringToFront would do here: showing a label before the caller places it makes Qt
    // size it to its text first, which for a wrapped offer means laying it out many times.
    banners.fullBrand->hide();
    return banners;
}

void Banners::bringToFront(LinkLabel *offer) const
{
    LinkLabel *behind = offer == coBrand ? fullBrand : coBrand;
    offer->raise();
    offer->show();
    behind->hide();
}

} // namespace FormKit
