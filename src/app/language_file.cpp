/*
 * Settles which language file ktool will use, or says why there is none. A name found in
 * language.ctl is binding: when that file is missing the choice fails and DEFAULT.LNG is not
 * tried. Without a name the search goes to DEFAULT.LNG and then to any *.LNG, asking toolDir
 * before bbsDir at both steps. Both directories must end in a separator, because file names are
 * simply appended to them.
 */
#include "app/language_file.h"

#include <vector>

#include "common/text.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

// Leaves the control file's path in `control` for the caller's error text. No control file, an
// empty one and an empty first line give the same empty name, which starts the default search.
std::string languageNameFromControlFile(const std::string& toolDir, const std::string& bbsDir,
                                        std::string& control) {
  if (fileExists(toolDir + "language.ctl"))
    control = toolDir + "language.ctl";
  else if (fileExists(bbsDir + "language.ctl"))
    control = bbsDir + "language.ctl";
  if (control.empty()) return {};
  std::vector<std::string> lines = readTextLines(control);
  return lines.empty() ? std::string() : lines.front();
}

std::string firstLanguageFileIn(const std::string& dir) {
  std::vector<DirEntry> found;
  try {
    found = env().findFiles(dir + "*.LNG", attr::kNormal);
  } catch (const DosError&) {
    // A failed search counts as no match, so the caller can still try bbsDir.
    return {};
  }
  return found.empty() ? std::string() : dir + found.front().name;
}

}  // namespace

LanguageChoice chooseLanguageFile(const std::string& toolDir, const std::string& bbsDir) {
  std::string control;
  std::string name = languageNameFromControlFile(toolDir, bbsDir, control);
  const std::string places = toolDir == bbsDir ? toolDir : toolDir + " and " + bbsDir;
  if (!name.empty()) {
    name = toUpper(name);
    if (!endsWith(name, ".LNG")) name += ".LNG";
    // A name with wildcards names no file, even where a search would match one.
    if (name.find_first_of("*?") == std::string::npos) {
      if (fileExists(toolDir + name)) return {toolDir + name, {}};
      if (fileExists(bbsDir + name)) return {bbsDir + name, {}};
    }
    return {{}, "Can't find " + name + " language file.",
            "looked for " + name + " (named in " + control + ") in " + places +
                "; put the language file there or name another in language.ctl"};
  }
  if (fileExists(toolDir + "DEFAULT.LNG")) return {toolDir + "DEFAULT.LNG", {}};
  if (fileExists(bbsDir + "DEFAULT.LNG")) return {bbsDir + "DEFAULT.LNG", {}};
  std::string first = firstLanguageFileIn(toolDir);
  if (first.empty()) first = firstLanguageFileIn(bbsDir);
  if (!first.empty()) return {first, {}};
  return {{}, "Can't find any language file.",
          "looked for DEFAULT.LNG and *.LNG in " + places + "; put the BBS's language file there"};
}

}  // namespace kt
