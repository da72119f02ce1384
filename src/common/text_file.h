#pragma once
// Whole-file and line-wise access to the BBS's text files (CR LF lines, code
// page 437). A line ends at CR LF, a lone CR or a lone LF; a Ctrl-Z ends the
// text, as DOS text files may carry one.
#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace kt {

// True when a directory search for the name (hidden and system files
// included) finds it.
bool fileExists(const std::string& path);

std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, std::string_view bytes);

// The hidden name a new file is written under beside the file it replaces:
// "users.bbs" -> ".users.bbs.new". A DOS directory search does not show it,
// and it is no valid DOS name, so it can neither be taken for a file of the
// BBS nor meet one.
std::string newFilePath(const std::string& path);
// Writes `bytes` under newFilePath, flushes them to disk and puts the file in
// the place of `path` in one rename: `path` holds its old bytes or the new
// ones, whatever happens. On a failure the new file is removed.
void replaceWholeFile(const std::string& path, std::string_view bytes);
std::vector<std::string> splitTextLines(std::string_view bytes);
// The same lines as views into `bytes`, for readers that keep the bytes.
std::vector<std::string_view> splitTextLineViews(std::string_view bytes);
std::vector<std::string> readTextLines(const std::string& path);

}  // namespace kt
