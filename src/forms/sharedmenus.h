#pragma once

class QMainWindow;

namespace FormKit {

// The Help menu and the Donate entry that the main window and the result window both
// carry, wired to their pages and to the About box. The two windows name the Help
// menu's separators differently.
void AddHelpAndOfferMenus(QMainWindow *window, const char *firstSeparator, const char *secondSeparator);

// F10 opens the window's first menu, as in other desktop programs, and a menu title chosen
// from the keyboard (Alt alone) is drawn highlighted, so keyboard users see where they are.
// Call it before anything else asks for the window's menu bar.
void EnableMenuKeyboard(QMainWindow *window);

} // namespace FormKit
