#pragma once

// The program's style: the one Qt chose (or the -style option named) with a menu title
// chosen from the keyboard drawn highlighted, and the menu bar's overflow icon read late.
namespace FormKit {

// Installs the program's style once; later calls do nothing.
void useProgramStyle();

} // namespace FormKit
