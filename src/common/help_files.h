#pragma once
// Where the help files (ktool.h01, ktool.h02) are found: the program directory
// (KTOOL_HOME when set; else beside the running program, or PREFIX/share/ktool/
// for an installed PREFIX/bin/ktool), else that installed PREFIX/share/ktool/. A sysop's KTOOL_HOME
// holds the BBS's own files (NODMSG.CFG, upgrade rules) and need not hold a
// copy of the help files.
#include <string>

namespace kt {

// The help file `name` where it is first found; the program directory's name
// for it when it is nowhere.
std::string helpFilePath(const std::string& name);

}  // namespace kt
