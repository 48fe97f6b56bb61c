#pragma once

class QComboBox;
class QLabel;
class QString;

// Drop-down lists that screen readers can read: on Linux Qt names a list by its current
// entry and offers its value nowhere else, so a reader announces the list without its
// value and stays silent when Up or Down changes it.
namespace FormKit {

// Exposes the list's current entry as its (read-only, selected) text, so a screen reader
// reads it with the list and hears each change, and labels it with a hidden label of the
// given text, since a name set on a list is not passed on. Returns that label.
QLabel *makeListReadable(QComboBox *list, const QString &label);

} // namespace FormKit
