#pragma once

// What a screen reader sees of a reading line (ReadableLabel): static text with a text
// interface, read by character, word or line as it stands on screen, and a caret it can
// follow.
namespace FormKit {

// Registers the interface with Qt's accessibility; later calls do nothing.
void InstallReadableLabelAccessible();

} // namespace FormKit
