#pragma once

#include <QString>

namespace FormTexts {

// Teaser above the personal details on the main window.
QString MainTeaser();

// Description paragraph of the About box.
QString AboutDescription();

// Appeal to visit the forum, index 0..3, naming forumHost; empty for any other index.
QString SupportText(int index, const QString& forumHost);

// Two-paragraph text about the vendor's other programs on the exit screen.
QString PromotionalText();

} // namespace FormTexts
