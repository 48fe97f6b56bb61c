/*
 * Makes a ReadableLabel readable by screen readers: a factory, installed once by
 * InstallReadableLabelAccessible, builds ReadableLabelAccessible for each ReadableLabel. Its text,
 * offsets and lines come from the label's laidOut() document, so they match the text as it is
 * wrapped on screen. Caret and selection are read through caretPosition and anchorPosition and
 * changed through setCaret, which also sends the caret and selection events. Line boundaries are
 * worked out here from the document's QTextLines, through lineAt and lineRange; character, word
 * and sentence boundaries are left to Qt's default text interface.
 */
#include "readablelabelaccessible.h"

#include "readablelabel.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <utility>

namespace FormKit {

namespace {

// The line of laid-out text holding a position, and where that line starts in the text.
struct LineAt
{
    // A default QTextLine, which is invalid, when the position has no block or the block has no
    // layout.
    QTextLine line;
    int blockStart = 0;
    // The block's top-left corner in document coordinates; each line's y is measured from it.
    QPointF blockOrigin;
};

// The block is found by the absolute position, and the line by the offset inside that block.
LineAt lineAt(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    // Callers check line.isValid() to tell this empty result apart.
    if (!block.isValid() || !block.layout())
        return {};
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return {line, block.position(), document.documentLayout()->blockBoundingRect(block).topLeft()};
}

// What a screen reader sees of a reading line: static text with a text interface, read
// by character, word or line as it stands on screen, and a caret it can follow.
class ReadableLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReadableLabelAccessible(ReadableLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    // The factory builds this only for objects whose class name is ReadableLabel's and that are
    // widgets.
    ReadableLabel *label() const { return static_cast<ReadableLabel *>(widget()); }
    // Each call goes through laidOut(), which lays the text out again only when its text, font,
    // wrapping or width changed.
    const QTextDocument &document() const { return label()->laidOut(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A line is named by its own text, never by the label that stands for it: that one is
    // its label, and read out as such.
    QString text(QAccessible::Text kind) const override
    {
        // Falls back to the label's text only when no accessible name was set.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        state.multiLine = label()->wordWrap();
        return state;
    }

    // ---- QAccessibleTextInterface ----

    int characterCount() const override { return qMax(0, document().characterCount() - 1); }

    QString text(int startOffset, int endOffset) const override
    {
        // Taken from the document's plain text rather than from text(), so offsets count as the
        // caret does; a reversed range gives empty text.
        return document().toPlainText().mid(startOffset, qMax(0, endOffset - startOffset));
    }

    int cursorPosition() const override { return label()->caretPosition(); }
    // Anchor and caret are set to the same place, so moving the caret drops any selection.
    void setCursorPosition(int position) override { label()->setCaret(position, position); }

    // Reports the label's own selection, whichever way it was made.
    int selectionCount() const override { return label()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Any index other than 0, or no selection, leaves the range at 0..0.
        if (selectionIndex != 0 || !label()->hasSelectedText())
            return;
        *startOffset = qMin(label()->anchorPosition(), label()->caretPosition());
        *endOffset = qMax(label()->anchorPosition(), label()->caretPosition());
    }

    // There is only one selection, so adding a selection replaces it.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    // Removing the selection collapses it at the caret.
    void removeSelection(int) override { label()->setCaret(label()->caretPosition(), label()->caretPosition()); }
    // The start becomes the anchor and the end becomes the caret; setCaret clamps both into the
    // text.
    void setSelection(int, int startOffset, int endOffset) override { label()->setCaret(startOffset, endOffset); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
        // For "ab\ncd", offset 1 gives 0..3, "ab\n", and offset 4 gives 3..5, "cd", because the
        // final end is trimmed to characterCount().
        const auto [start, end] = lineRange(qBound(0, offset, characterCount()));
        *startOffset = start;
        *endOffset = end;
        return text(start, end);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset);
        const int lineStart = lineRange(qBound(0, offset, characterCount())).first;
        // The first line has no line before it, which the -1 offsets report.
        if (lineStart == 0) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // One before a line's start lies on the previous line, at its break or at its last
        // character.
        return textAtOffset(lineStart - 1, boundary, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset);
        const int lineEnd = lineRange(qBound(0, offset, characterCount())).second;
        // The last line ends at characterCount(), so no line follows it.
        if (lineEnd >= characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // A line's end is the first character of the next line.
        return textAtOffset(lineEnd, boundary, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        const LineAt at = lineAt(document(), offset);
        if (!at.line.isValid())
            return {};
        const int inBlock = offset - at.blockStart;
        const qreal left = at.line.cursorToX(inBlock);
        qreal right = at.line.cursorToX(inBlock + 1);
        if (right <= left) // the line's last character, or a line break
            right = left + QFontMetricsF(label()->font()).averageCharWidth();
        const QRectF inDocument(at.blockOrigin.x() + left, at.blockOrigin.y() + at.line.y(), right - left,
                                at.line.height());
        // Goes from document coordinates, to the label through textOrigin, then to the screen.
        const QRect inLabel = inDocument.translated(label()->textOrigin()).toAlignedRect();
        return QRect(label()->mapToGlobal(inLabel.topLeft()), inLabel.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPointF inDocument = label()->mapFromGlobal(point) - label()->textOrigin();
        // The point goes from the screen, to the label, to the document; an exact hit gives -1 for
        // a point off every character.
        return document().documentLayout()->hitTest(inDocument, Qt::ExactHit);
    }

    void scrollToSubstring(int, int) override {}

    // No attributes: the range is empty at the offset.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // A line as drawn, from its first character to the first of the next line.
    std::pair<int, int> lineRange(int offset) const
    {
        const LineAt at = lineAt(document(), offset);
        if (!at.line.isValid())
            return {offset, offset};
        const int start = at.blockStart + at.line.textStart();
        // A block's last line ends with its line break.
        const bool lastInBlock = at.line.lineNumber() == document().findBlock(offset).layout()->lineCount() - 1;
        // The clamp stops the last block's line from counting the document's closing separator.
        return {start, qMin(start + at.line.textLength() + (lastInBlock ? 1 : 0), characterCount())};
    }
};

QAccessibleInterface *readableLabelAccessible(const QString &className, QObject *object)
{
    // Checks isWidgetType before the cast, since widget() must be a ReadableLabel.
    if (className == QLatin1String(ReadableLabel::staticMetaObject.className()) && object && object->isWidgetType())
        return new ReadableLabelAccessible(static_cast<ReadableLabel *>(object));
    return nullptr;
}

} // namespace

void InstallReadableLabelAccessible()
{
    // The static initializer runs once per process, however many labels call this.
    static const bool installed = [] {
        QAccessible::installFactory(&readableLabelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace FormKit
