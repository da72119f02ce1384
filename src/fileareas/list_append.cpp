#include "fileareas/list_append.h"

#include "common/file_rewrite.h"
#include "common/text_append.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

// The list with `lines` before its first byte 26, on a line of their own.
std::string withLinesBeforeEnd(const std::string& bytes, std::size_t end, std::string_view lines) {
  std::string text = bytes.substr(0, end);
  if (!text.empty() && text.back() == '\r') text += '\n';
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  text.append(lines);
  text.append(bytes, end);
  return text;
}

}  // namespace

void appendListLines(const std::string& listPath, std::string_view lines) {
  const std::string bytes = readWholeFile(listPath);
  const std::size_t end = bytes.find('\x1a');
  if (end != std::string::npos && end + 1 < bytes.size()) {
    FileRewrite rewrite(listPath);
    rewrite.write(withLinesBeforeEnd(bytes, end, lines));
    rewrite.commit();
    return;
  }
  const DateTime stamp = env().fileStamp(listPath);
  try {
    appendTextLines(listPath, lines);
  } catch (const DosError&) {
    // Cut back to its old bytes, the list gets its old stamp back as well.
    try {
      env().setFileStamp(listPath, stamp);
    } catch (const DosError&) {
    }
    throw;
  }
  env().setFileStamp(listPath, stamp);
}

}  // namespace kt
