#pragma once
// What a file must still hold after a command worked on it while a node
// appended to it: every piece (a CR LF line, a file-list entry, a record)
// that was there and must stay, and every piece the node wrote, each exactly
// once and whole; nothing else but the pieces the command adds itself.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kt::fixture {

struct FilePieces {
  std::vector<std::string> pieces;
  std::string fault;  // the file's end is cut: a last line without CR LF, part of a record
};

// The lines, without their CR LF.
FilePieces crlfLinesOf(std::string_view bytes);
// The entries of a file list: an entry line with the lines under it that
// begin with a blank, joined by CR LF (lines above the first entry line alone).
FilePieces fileListEntriesOf(std::string_view bytes);
FilePieces recordsOf(std::string_view bytes, std::size_t recordSize);

struct KeptPieces {
  std::vector<std::string> mustStay;  // each once (a piece listed twice: twice)
  std::vector<std::string> mayStay;   // at most once each, beyond mustStay
  // Pieces the command itself adds (its markers), as often as it likes.
  std::function<bool(const std::string&)> isCommandsOwn = [](const std::string&) { return false; };
};

struct KeptPiecesFaults {
  std::vector<std::string> missing;
  std::vector<std::string> doubled;
  std::vector<std::string> unexpected;  // torn, glued or stray
  std::string fault;                    // the file's end is cut

  // The counts and the first few of each, one line each; empty when all is well.
  std::string text() const;
};

KeptPiecesFaults checkKept(const FilePieces& file, const KeptPieces& expected);

}  // namespace kt::fixture
