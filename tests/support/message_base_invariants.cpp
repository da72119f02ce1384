/*
 * Loads the message base files whole and checks them against each other, collecting a line per
 * mismatch rather than stopping at the first. File sizes come first, then one pass over the
 * headers compares each with its index and addressee records and tallies the active ones. The
 * tallies are compared with the stored counters last. An incomplete set of files or an info file
 * of the wrong size ends the check early, because the later steps depend on them.
 */
#include "support/message_base_invariants.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "support/host_files.h"
#include "support/message_builders.h"

namespace kt::fixture {

namespace {

// The file under the BBS's upper-case name or the lower-case one this system creates.
std::string hostFile(const std::string& dir, std::string name) {
  // When neither spelling exists the lower-case path is returned, so callers must test for the
  // file before reading it.
  if (hostFileExists(dir + name)) return dir + name;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return dir + name;
}

// Reads two bytes, low byte first: 18 01 gives 280. The casts keep bytes above 7F from turning
// negative. The caller makes sure that both bytes exist.
unsigned word(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// `most` limits a damaged length byte, so the result never runs into the next field.
std::string pstring(const std::string& bytes, std::size_t at, std::size_t most) {
  std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(bytes[at]), most);
  return bytes.substr(at + 1, length);
}

}  // namespace

std::vector<std::string> messageBaseFaults(const std::string& dir) {
  std::vector<std::string> faults;
  const char* names[] = {kHostInfoFile, kHostIndexFile, kHostHeaderFile, kHostTextFile, kHostAddresseeFile};
  int present = 0;
  for (const char* name : names) present += hostFileExists(hostFile(dir, name)) ? 1 : 0;
  if (present == 0) return faults;
  if (present < 5) return {"some of the five files are missing"};

  const std::string info = readHostFile(hostFile(dir, kHostInfoFile));
  const std::string index = readHostFile(hostFile(dir, kHostIndexFile));
  const std::string headers = readHostFile(hostFile(dir, kHostHeaderFile));
  const std::string text = readHostFile(hostFile(dir, kHostTextFile));
  const std::string addressees = readHostFile(hostFile(dir, kHostAddresseeFile));
  auto fault = [&](std::string line) { faults.push_back(std::move(line)); };

  if (headers.size() % 187 != 0) fault("MSGHDR.BBS is not of whole headers: " + std::to_string(headers.size()));
  if (text.size() % 256 != 0) fault("MSGTXT.BBS is not of whole blocks: " + std::to_string(text.size()));
  // Rounds down, so a partial header at the end is reported above but not examined below.
  const std::size_t count = headers.size() / 187;
  if (index.size() != count * 3)
    fault("MSGIDX.BBS: " + std::to_string(index.size()) + " bytes for " + std::to_string(count) + " headers");
  if (addressees.size() != count * 36)
    fault("MSGTOIDX.BBS: " + std::to_string(addressees.size()) + " bytes for " + std::to_string(count) + " headers");
  // The counters are read at fixed offsets up to byte 405, so a file of another size cannot be
  // checked further. The comma expression adds the line and then returns the whole list.
  if (info.size() != 406) return faults.push_back("MSGINFO.BBS is " + std::to_string(info.size()) + " bytes"), faults;

  unsigned active = 0, highest = 0, lowest = 0xFFFF;
  // Indexed by board number, so slot 0 stays unused.
  unsigned onBoard[201] = {};
  for (std::size_t i = 0; i < count; ++i) {
    const std::string h = headers.substr(i * 187, 187);
    const std::string at = "header " + std::to_string(i + 1) + ": ";
    const unsigned number = word(h, 0), start = word(h, 8), blocks = word(h, 10);
    const bool deleted = (h[24] & 1) != 0;
    const unsigned board = static_cast<unsigned char>(h[26]);
    // Deleted headers count for the highest and lowest numbers too, though not for the active
    // tallies.
    highest = std::max(highest, number);
    lowest = std::min(lowest, number);
    if (!deleted) {
      ++active;
      if (board >= 1 && board <= 200) ++onBoard[board];
    }
    // A header without blocks may carry any start. Otherwise the end must fit: start 2 with 3
    // blocks needs 1280 bytes of text.
    if (blocks > 0 && (start + blocks) * 256ull > text.size()) fault(at + "text blocks beyond MSGTXT.BBS");
    // A short index was already reported by its size; this keeps the reads inside it.
    if ((i + 1) * 3 <= index.size()) {
      const unsigned entryNumber = word(index, i * 3);
      const unsigned entryBoard = static_cast<unsigned char>(index[i * 3 + 2]);
      // The index stores -1 as FF FF, which reads here as 0xFFFF.
      if (deleted && entryNumber != 0xFFFF) fault(at + "deleted, its index entry not -1");
      if (!deleted && (entryNumber != number || entryBoard != board)) fault(at + "index entry of another message");
    }
    if ((i + 1) * 36 <= addressees.size()) {
      const std::string name = pstring(addressees, i * 36, 35);
      if (deleted && name != "* Deleted *") fault(at + "deleted, its addressee record \"" + name + "\"");
      if (!deleted && name != pstring(h, 42, 35)) fault(at + "addressee record \"" + name + "\"");
    }
  }
  if (word(info, 4) != active)
    fault("MSGINFO.BBS active " + std::to_string(word(info, 4)) + ", headers " + std::to_string(active));
  // Board 1 is the word at offset 6 and board 200 the one at 404, the last of the file.
  for (unsigned board = 1; board <= 200; ++board)
    if (word(info, 6 + 2 * (board - 1)) != onBoard[board])
      fault("MSGINFO.BBS board " + std::to_string(board) + ": " + std::to_string(word(info, 6 + 2 * (board - 1))) +
            ", headers " + std::to_string(onBoard[board]));
  if (word(info, 2) != highest)
    fault("MSGINFO.BBS highest " + std::to_string(word(info, 2)) + ", headers " + std::to_string(highest));
  // Without headers `lowest` is still its starting 0xFFFF and says nothing. A stored value below
  // the real lowest is accepted.
  if (count > 0 && word(info, 0) > lowest)
    fault("MSGINFO.BBS lowest " + std::to_string(word(info, 0)) + " above the headers' " + std::to_string(lowest));
  return faults;
}

std::string messageBaseFaultText(const std::string& dir) {
  std::string text;
  for (const std::string& line : messageBaseFaults(dir)) text += line + "\n";
  return text;
}

}  // namespace kt::fixture
