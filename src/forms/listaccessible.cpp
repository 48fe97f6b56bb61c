/*
 * Gives drop-down lists a text interface for screen readers. makeListReadable marks a list with a
 * dynamic property and installs, once per process, a factory that Qt asks whenever it builds an
 * accessibility interface; for marked lists it returns ReadableListAccessible. That interface
 * reports the current entry as the list's value and as its whole text, selected from start to end
 * with the caret at its end. Each change of current text then sends a text-insert event carrying
 * the new entry, and a hidden sibling label, made the list's buddy, gives the list its name.
 */
#include "listaccessible.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace FormKit {

namespace {

// Set by makeListReadable and checked by the factory; unmarked lists keep the interface Qt would
// build anyway.
const char ReadableProperty[] = "quorvaneReadableList";

// A drop-down list whose value is its text: readers take a list's value from its text when
// it has no items to select among, and read inserted text that arrives selected, as an
// editable list's does.
class ReadableListAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReadableListAccessible(QComboBox *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }

    // The text interface is this same object, so it shares list() and the current entry with the
    // value text.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded follows the popup view's visibility; a list with no view reports collapsed.
        state.expanded = list()->view() && list()->view()->isVisible();
        state.readOnly = true;
        return state;
    }

    QStringList actionNames() const override
    {
        // Both show-menu and press open the popup in doAction, and come before the widget's own
        // actions.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // ---- QAccessibleTextInterface: the current entry, selected as a whole ----

    QString value() const { return list()->currentText(); }
    int characterCount() const override { return int(value().size()); }
    QString text(int startOffset, int endOffset) const override
    {
        // A negative length is clamped to 0, so a reversed range gives empty text; for "Gemini",
        // text(2, 4) is "mi".
        return value().mid(startOffset, qMax(0, endOffset - startOffset));
    }
    // The caret sits after the last character, 6 for "Gemini"; moving it does nothing, as the
    // entry is read-only.
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    // One selection that covers the whole entry, or none when the entry is empty.
    int selectionCount() const override { return value().isEmpty() ? 0 : 1; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = selectionIndex == 0 ? characterCount() : 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // Every character reports the list's whole rectangle, and no point maps to a character.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
};

QAccessibleInterface *readableListAccessible(const QString &className, QObject *object)
{
    // Any other object returns nullptr, so Qt goes on to other factories or its own interface.
    if (className == QLatin1String(QComboBox::staticMetaObject.className()) && object
        && object->property(ReadableProperty).toBool())
        return new ReadableListAccessible(static_cast<QComboBox *>(object));
    return nullptr;
}

} // namespace

QLabel *makeListReadable(QComboBox *list, const QString &label)
{
    // The static initializer runs once, so repeated calls never install the factory twice.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&readableListAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    list->setProperty(ReadableProperty, true);

    // A hidden label still labels its buddy for screen readers.
    auto *buddy = new QLabel(label, list->parentWidget());
    // For a list named "signList" the label is named "signListLabel".
    buddy->setObjectName(list->objectName() + QStringLiteral("Label"));
    buddy->setBuddy(list);
    buddy->hide();

    // The list is the context object, so the connection ends when the list is destroyed; the event
    // reports the whole new entry inserted at offset 0.
    QObject::connect(list, &QComboBox::currentTextChanged, list, [list](const QString &text) {
        QAccessibleTextInsertEvent inserted(list, 0, text);
        QAccessible::updateAccessibility(&inserted);
    });
    // The label's parent is the list's parent, so a list without a parent yields a label without
    // one.
    return buddy;
}

} // namespace FormKit
