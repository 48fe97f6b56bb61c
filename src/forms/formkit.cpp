#include "formkit.h"

#include "shell/bannertexts.h"
#include "shell/program.h"
#include "shell/weblinks.h"
#include "signpictures.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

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

QString css(const QColor &colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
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

void setTextColour(QWidget *widget, const QColor &colour, const QColor &background)
{
    widget->setStyleSheet(QStringLiteral("#%1 { color: %2; background: %3; }")
                              .arg(widget->objectName(), css(colour),
                                   background.isValid() ? css(background) : QStringLiteral("transparent")));
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QGroupBox *addFrame(QWidget *parent, const char *name, const QString &caption, const QColor &background,
                    const QColor &captionColour, const QFont &captionFont)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFont(captionFont);
    // The caption sits on the top border; the border is drawn half a caption lower.
    const int captionHalf = QFontMetrics(captionFont).height() / 2;
    frame->setStyleSheet(QStringLiteral(
                             "QGroupBox#%1 { background-color: %2; border: 1px solid rgb(150, 150, 150);"
                             " margin-top: %4px; }"
                             "QGroupBox#%1::title { subcontrol-origin: margin; subcontrol-position: top left;"
                             " left: 8px; padding: 0 2px; color: %3; background-color: %2; }")
                             .arg(frame->objectName(), css(background), css(captionColour))
                             .arg(captionHalf));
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

LinkLabel::LinkLabel(const char *name, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QLatin1String(name));
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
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

} // namespace

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                 const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    initLabel(label, text, font, colour);
    return label;
}

LinkLabel *addLinkLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                        const QColor &colour)
{
    auto *label = new LinkLabel(name, parent);
    initLabel(label, text, font, colour);
    return label;
}

Banners addBanners(QWidget *client, bool stripWithFinalStop, const QColor &frameBackground,
                   const QColor &textColour)
{
    Banners banners;
    banners.forumStrip = addLinkLabel(client, "Label14", WebLinks::ForumStripText(stripWithFinalStop),
                                      verdana(8.25, true, true), textColour);
    banners.forumStrip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    banners.forumStrip->setWordWrap(true);

    banners.frame = new QFrame(client);
    banners.frame->setObjectName(QStringLiteral("fraFullBrand"));
    banners.frame->setFrameShape(QFrame::Box);
    banners.frame->setStyleSheet(QStringLiteral("#fraFullBrand { background-color: %1; border: 1px solid rgb(150, 150, 150); }")
                                     .arg(css(frameBackground)));

    // Created in this order so the co-brand offer lies on top and hides its twin.
    const QFont offerFont = verdana(8.25, true, true);
    banners.fullBrand = addLinkLabel(banners.frame, "lblFullBrand", BannerTexts::FullBrand(), offerFont, textColour);
    banners.coBrand = addLinkLabel(banners.frame, "lblCobrand",
                                   BannerTexts::CoBrand().replace(QStringLiteral("&&"), QStringLiteral("&")),
                                   offerFont, textColour);
    for (QLabel *offer : {static_cast<QLabel *>(banners.fullBrand), static_cast<QLabel *>(banners.coBrand)}) {
        setTextColour(offer, textColour, frameBackground);
        offer->setAlignment(Qt::AlignCenter);
        offer->setWordWrap(true);
    }

    QObject::connect(banners.forumStrip, &LinkLabel::clicked, &WebLinks::OpenForumHome);
    QObject::connect(banners.fullBrand, &LinkLabel::clicked, &WebLinks::OpenFullBrandPage);
    QObject::connect(banners.coBrand, &LinkLabel::clicked, &WebLinks::OpenCoBrandPage);
    return banners;
}

} // namespace FormKit
