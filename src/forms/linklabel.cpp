#include "linklabel.h"

#include "formkit.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace FormKit {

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
        layOutAsLabelDoes(m_laidOut->document, this, area.width());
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

} // namespace FormKit
