/*
 * Cuts a file's bytes into pieces and compares them, as counts per distinct piece, with those that
 * must or may be there. A cut-off end goes into `fault` instead of among the pieces, and checkKept
 * hands it on to the text. Order is not compared, so pieces that changed places still pass.
 */
#include "support/kept_pieces.h"

#include <cstdio>
#include <map>

namespace kt::fixture {

namespace {

constexpr std::size_t kShown = 3;

std::string printable(const std::string& piece) {
  std::string text;
  // Unsigned, so that byte 0xC4 prints as \xC4; sign-extended it would print eight digits and
  // overflow into truncation.
  for (unsigned char c : piece) {
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    }
  }
  return "\"" + text + "\"";
}

std::string described(const char* what, const std::vector<std::string>& pieces) {
  // A kind without faults adds nothing, which keeps the whole text empty when all is well.
  if (pieces.empty()) return {};
  std::string text = std::to_string(pieces.size()) + " " + what + ":";
  for (std::size_t i = 0; i < pieces.size() && i < kShown; ++i) text += " " + printable(pieces[i]);
  if (pieces.size() > kShown) text += " ...";
  return text + "\n";
}

}  // namespace

FilePieces crlfLinesOf(std::string_view bytes) {
  FilePieces file;
  std::size_t start = 0;
  // Only the pair CR LF ends a line; a lone CR or LF stays inside the piece.
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string_view::npos; start = end + 2)
    file.pieces.emplace_back(bytes.substr(start, end - start));
  if (start < bytes.size()) file.fault = "the last line has no CR LF: " + printable(std::string(bytes.substr(start)));
  return file;
}

FilePieces fileListEntriesOf(std::string_view bytes) {
  FilePieces lines = crlfLinesOf(bytes);
  FilePieces entries{.fault = lines.fault};
  bool inEntry = false;
  for (const std::string& line : lines.pieces) {
    const bool underEntry = !line.empty() && line[0] == ' ';
    if (underEntry && inEntry) {
      entries.pieces.back() += "\r\n" + line;
    } else {
      entries.pieces.push_back(line);
      // Stays true once set, so `back()` above has a piece to extend; an empty line counts as an
      // entry line too.
      inEntry = inEntry || !underEntry;
    }
  }
  return entries;
}

FilePieces recordsOf(std::string_view bytes, std::size_t recordSize) {
  FilePieces file;
  // Rounded down to whole records: 7 bytes with size 3 give 7 / 3 * 3 = 6, leaving 1 byte over.
  // The size must not be zero.
  const std::size_t whole = bytes.size() / recordSize * recordSize;
  for (std::size_t at = 0; at < whole; at += recordSize) file.pieces.emplace_back(bytes.substr(at, recordSize));
  if (whole < bytes.size())
    file.fault = "the file ends in part of a record (" + std::to_string(bytes.size() - whole) + " bytes)";
  return file;
}

KeptPiecesFaults checkKept(const FilePieces& file, const KeptPieces& expected) {
  std::map<std::string, int> mustStay, mayStay, held;
  for (const std::string& piece : expected.mustStay) ++mustStay[piece];
  for (const std::string& piece : expected.mayStay) ++mayStay[piece];
  KeptPiecesFaults faults{.fault = file.fault};
  for (const std::string& piece : file.pieces) {
    if (mustStay.count(piece) == 0 && mayStay.count(piece) == 0) {
      // Asked only about unlisted pieces; a listed one is counted even if the command could have
      // added it.
      if (!expected.isCommandsOwn(piece)) faults.unexpected.push_back(piece);
    } else if (++held[piece] == mustStay[piece] + mayStay[piece] + 1) {
      // Equality reports a piece once, at its first copy too many: with one allowed, the second
      // copy is noted and the third is not.
      faults.doubled.push_back(piece);
    }
  }
  std::map<std::string, int> lacking;
  for (const auto& [piece, count] : mustStay) lacking[piece] = count - held[piece];
  // Walks the expected list, not the map, to report in the caller's order; two required and one
  // held give a single entry.
  for (const std::string& piece : expected.mustStay)
    if (lacking[piece]-- > 0) faults.missing.push_back(piece);
  return faults;
}

std::string KeptPiecesFaults::text() const {
  std::string text = described("missing", missing) + described("more than once", doubled) +
                     described("not expected (torn, glued or stray)", unexpected);
  if (!fault.empty()) text += fault + "\n";
  return text;
}

}  // namespace kt::fixture
