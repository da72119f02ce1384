#pragma once
// The whole screen as a box found it: every cell and the cursor, put back when
// the box is done. The current text attribute is not part of it (a box may
// leave a named colour set for what follows).
#include "common/screen/screen_primitives.h"
#include "menu/console.h"

namespace kt {

class SavedScreen {
 public:
  explicit SavedScreen(const Console& console)
      : cells_(saveScreenRect(console.screen, 1, 1, kScreenRows, kScreenColumns)),
        cursorRow_(console.screen.cursorRow()),
        cursorColumn_(console.screen.cursorColumn()),
        cursorShape_(console.screen.cursorShape()) {}

  void restore(Console& console) const {
    restoreScreenRect(console.screen, 1, 1, cells_);
    console.screen.setCursor(cursorRow_, cursorColumn_);
    console.screen.setCursorShape(cursorShape_);
  }

 private:
  SavedRect cells_;
  int cursorRow_, cursorColumn_;
  CursorShape cursorShape_;
};

}  // namespace kt
