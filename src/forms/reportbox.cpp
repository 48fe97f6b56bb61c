#include "reportbox.h"

#include "shell/weblinks.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

ReportBox::ReportBox(QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Pointer movements arrive without a button held, for the hand over links.
    viewport()->setMouseTracking(true);
    m_textPointer = viewport()->cursor().shape();

    connect(this, &QTextEdit::textChanged, this, [this] {
        findLinks();
        emptyClipboard();
    });
}

void ReportBox::findLinks()
{
    m_links.clear();
    QList<QTextEdit::ExtraSelection> underlines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (ReportLinks::Link link : ReportLinks::FindLinks(block.text())) {
            link.start += block.position();
            m_links.append(link);

            // Underlined on screen only: the document, and so the printed page, keeps
            // its two formats.
            QTextEdit::ExtraSelection underline;
            underline.cursor = QTextCursor(document());
            underline.cursor.setPosition(int(link.start));
            underline.cursor.setPosition(int(link.start + link.length), QTextCursor::KeepAnchor);
            underline.format.setFontUnderline(true);
            underlines.append(underline);
        }
    }
    setExtraSelections(underlines);
}

std::optional<ReportLinks::Link> ReportBox::linkAt(const QPoint &viewportPoint) const
{
    const QPointF documentPoint = viewportPoint + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Exact hit: a point beside the end of a line is on no character at all.
    const int position = document()->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
    if (position < 0)
        return std::nullopt;
    for (const ReportLinks::Link &link : m_links) {
        if (position >= link.start && position < link.start + link.length)
            return link;
    }
    return std::nullopt;
}

void ReportBox::updatePointer(const QPoint &viewportPoint)
{
    viewport()->setCursor(linkAt(viewportPoint) ? Qt::PointingHandCursor : m_textPointer);
}

void ReportBox::emptyClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    // On X11 selecting text also fills the primary selection, pasted with the middle button.
    if (clipboard->supportsSelection())
        clipboard->clear(QClipboard::Selection);
}

void ReportBox::keyPressEvent(QKeyEvent *event)
{
    // The window would take Enter for its default button and print.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ReportBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (const auto link = linkAt(event->position().toPoint()))
            WebLinks::OpenUrl(link->target);
    }
    QTextEdit::mousePressEvent(event);
    emptyClipboard();
}

void ReportBox::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    updatePointer(event->position().toPoint());
    emptyClipboard();
}

void ReportBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The box sets the primary selection anew on release; empty it after.
    QTextEdit::mouseReleaseEvent(event);
    emptyClipboard();
}

void ReportBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    emptyClipboard();
}
