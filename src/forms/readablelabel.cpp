#include "readablelabel.h"

#include "formkit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

namespace FormKit {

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
    auto *label = new ReadableLabel(parent);
    label->setObjectName(QLatin1String(name));
    initLabel(label, text, font, colour);
    return label;
}

} // namespace FormKit
