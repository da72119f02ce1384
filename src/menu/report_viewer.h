#pragma once
#include <string>

#include "menu/console.h"

namespace kt {

// The full-screen report viewer: scrolling, F2 save, F3 edit, F4 search, F10
// print, F1 help. A missing file gives a message box. With
// `deleteAfterwards` the file is removed when the viewer is left.
void viewReport(Console& console, const std::string& file, const std::string& title, bool deleteAfterwards);

}  // namespace kt
