#include "readablelabel.h"

#include "formkit.h"
#include "readablelabelaccessible.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QtMath>

#include <optional>
#include <utility>

namespace FormKit {

struct ReadableLabel::LaidOutText
{
    QTextDocument document;
    QTextCursor cursor;
    QString text;
    QFont font;
    bool wordWrap = false;
    int width = -1;
};

namespace {

// How the label's text control moves its cursor for a key, as the label would.
std::optional<std::pair<QTextCursor::MoveOperation, QTextCursor::MoveMode>> cursorMoveFor(QKeyEvent *event)
{
    using Move = QTextCursor::MoveOperation;
    static const struct
    {
        QKeySequence::StandardKey key;
        Move move;
        bool select;
    } moves[] = {
        {QKeySequence::MoveToNextChar, QTextCursor::Right, false},
        {QKeySequence::MoveToPreviousChar, QTextCursor::Left, false},
        {QKeySequence::SelectNextChar, QTextCursor::Right, true},
        {QKeySequence::SelectPreviousChar, QTextCursor::Left, true},
        {QKeySequence::SelectNextWord, QTextCursor::WordRight, true},
        {QKeySequence::SelectPreviousWord, QTextCursor::WordLeft, true},
        {QKeySequence::SelectStartOfLine, QTextCursor::StartOfLine, true},
        {QKeySequence::SelectEndOfLine, QTextCursor::EndOfLine, true},
        {QKeySequence::SelectStartOfBlock, QTextCursor::StartOfBlock, true},
        {QKeySequence::SelectEndOfBlock, QTextCursor::EndOfBlock, true},
        {QKeySequence::SelectStartOfDocument, QTextCursor::Start, true},
        {QKeySequence::SelectEndOfDocument, QTextCursor::End, true},
        {QKeySequence::SelectPreviousLine, QTextCursor::Up, true},
        {QKeySequence::SelectNextLine, QTextCursor::Down, true},
        {QKeySequence::MoveToNextWord, QTextCursor::WordRight, false},
        {QKeySequence::MoveToPreviousWord, QTextCursor::WordLeft, false},
        {QKeySequence::MoveToEndOfBlock, QTextCursor::EndOfBlock, false},
        {QKeySequence::MoveToStartOfBlock, QTextCursor::StartOfBlock, false},
        {QKeySequence::MoveToNextLine, QTextCursor::Down, false},
        {QKeySequence::MoveToPreviousLine, QTextCursor::Up, false},
        {QKeySequence::MoveToStartOfLine, QTextCursor::StartOfLine, false},
        {QKeySequence::MoveToEndOfLine, QTextCursor::EndOfLine, false},
        {QKeySequence::MoveToStartOfDocument, QTextCursor::Start, false},
        {QKeySequence::MoveToEndOfDocument, QTextCursor::End, false},
    };
    for (const auto &entry : moves) {
        if (event->matches(entry.key))
            return std::pair{entry.move, entry.select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor};
    }
    return std::nullopt;
}

} // namespace

ReadableLabel::ReadableLabel(QWidget *parent)
    : QLabel(parent)
{
    InstallReadableLabelAccessible();
}

ReadableLabel::~ReadableLabel() = default;

void ReadableLabel::makeReadable()
{
    setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::TabFocus);
}

const QTextDocument &ReadableLabel::laidOut() const
{
    syncCursor();
    return m_laidOut->document;
}

// Lays the text out as the label's text control does, again only when what it depends on
// changed; a new text puts the caret back at its start, as the control does.
void ReadableLabel::syncCursor() const
{
    const int width = contentsRect().width();
    if (m_laidOut && m_laidOut->text == text() && m_laidOut->font == font() && m_laidOut->wordWrap == wordWrap()
        && m_laidOut->width == width)
        return;
    const bool sameText = m_laidOut && m_laidOut->text == text();
    const int anchor = sameText ? m_laidOut->cursor.anchor() : 0;
    const int caret = sameText ? m_laidOut->cursor.position() : 0;

    m_laidOut = std::make_unique<LaidOutText>();
    m_laidOut->text = text();
    m_laidOut->font = font();
    m_laidOut->wordWrap = wordWrap();
    m_laidOut->width = width;
    QTextDocument &document = m_laidOut->document;
    layOutAsLabelDoes(document, this, width);
    document.size(); // lays the text out now, so its lines can be asked for
    m_laidOut->cursor = QTextCursor(&document);
    m_laidOut->cursor.setPosition(qMin(anchor, document.characterCount() - 1));
    m_laidOut->cursor.setPosition(qMin(caret, document.characterCount() - 1), QTextCursor::KeepAnchor);
}

int ReadableLabel::caretPosition() const
{
    syncCursor();
    return m_laidOut->cursor.position();
}

int ReadableLabel::anchorPosition() const
{
    syncCursor();
    return m_laidOut->cursor.anchor();
}

void ReadableLabel::setCaret(int anchor, int caret)
{
    syncCursor();
    const int last = m_laidOut->document.characterCount() - 1;
    anchor = qBound(0, anchor, last);
    caret = qBound(0, caret, last);
    const int oldCaret = m_laidOut->cursor.position();
    const bool hadSelection = m_laidOut->cursor.hasSelection();
    m_laidOut->cursor.setPosition(anchor);
    m_laidOut->cursor.setPosition(caret, QTextCursor::KeepAnchor);
    setSelection(anchor, caret - anchor);

    if (caret != oldCaret) {
        QAccessibleTextCursorEvent moved(this, caret);
        QAccessible::updateAccessibility(&moved);
    }
    if (hadSelection || anchor != caret) {
        QAccessibleTextSelectionEvent selected(this, qMin(anchor, caret), qMax(anchor, caret));
        QAccessible::updateAccessibility(&selected);
    }
}

QPoint ReadableLabel::textOrigin() const
{
    const QRect area = contentsRect();
    const qreal textHeight = laidOut().size().height();
    qreal room = 0;
    if (alignment() & Qt::AlignVCenter)
        room = (area.height() - textHeight) / 2;
    else if (alignment() & Qt::AlignBottom)
        room = area.height() - textHeight;
    return QPoint(area.left(), area.top() + qFloor(qMax(room, qreal(0))));
}

void ReadableLabel::keyPressEvent(QKeyEvent *event)
{
    const auto move = (textInteractionFlags() & Qt::TextSelectableByKeyboard) ? cursorMoveFor(event) : std::nullopt;
    if (!move) {
        QLabel::keyPressEvent(event);
        if (event->matches(QKeySequence::SelectAll) && (textInteractionFlags() & Qt::TextSelectableByKeyboard))
            setCaret(0, laidOut().characterCount() - 1);
        return;
    }
    syncCursor();
    QTextCursor moved = m_laidOut->cursor;
    if (move->first == QTextCursor::WordRight) {
        // To the end of the word, as Linux desktops move and screen readers expect when
        // they read the word just passed.
        const int from = moved.position();
        if (!moved.movePosition(QTextCursor::EndOfWord, move->second) || moved.position() == from) {
            moved.movePosition(QTextCursor::NextWord, move->second);
            moved.movePosition(QTextCursor::EndOfWord, move->second);
        }
    } else if (!moved.movePosition(move->first, move->second) && move->first == QTextCursor::Down
               && move->second == QTextCursor::KeepAnchor) {
        moved.movePosition(QTextCursor::End, QTextCursor::KeepAnchor); // Shift+Down on the last line
    }
    if (moved.position() == m_laidOut->cursor.position() && moved.anchor() == m_laidOut->cursor.anchor()) {
        event->ignore();
        return;
    }
    setCaret(moved.anchor(), moved.position());
    // The moved cursor keeps the column that Up and Down return to.
    m_laidOut->cursor = moved;
    event->accept();
}

void ReadableLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    // The label drops its selection when the focus leaves; the caret stays.
    if (m_laidOut && !hasSelectedText())
        m_laidOut->cursor.clearSelection();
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

} // namespace FormKit
