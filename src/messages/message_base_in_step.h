#pragma once
// MSGHDR.BBS is the record of what the message base holds; MSGIDX.BBS,
// MSGTOIDX.BBS and the counters of MSGINFO.BBS follow from it. A command that
// was stopped half way (killed, a full disk) can leave them out of step with
// the headers; the next command that changes the base brings them back in
// step before it changes anything, so that one failure never skews the next.
#include <cstdint>

namespace kt {

// The most text blocks an append stopped half way leaves behind it: those of
// one text file of 32,699 bytes with its control line. Unused blocks at the
// end of MSGTXT.BBS up to this many are dropped as such a leftover; more are
// not this system's to drop, so no run of appends writes more blocks than
// this before the headers that use them.
inline constexpr std::uint64_t kMostBlocksOfAPost = 129;

// Whether MSGIDX.BBS and MSGTOIDX.BBS hold one whole record per header, by the
// lengths of the three files (the headers counted by their rounded count).
bool derivedRecordCountsAgree(std::uint64_t headerLength, std::uint64_t indexLength, std::uint64_t addresseeLength);

// The look before an append or a scan that changes the base, which costs a
// few small reads: the lengths, the index and addressee records of the last
// header, the end of MSGTXT.BBS and the highest message number. What an
// append that stopped half way (or was torn by a power failure) leaves shows
// there; only then the whole base is checked (bringMessageBaseInStep).
void checkMessageBaseInStep();

// Headers an append was writing when the power failed, left torn at the end
// of MSGHDR.BBS (not yet counted, and disagreeing with the index or addressee
// records written before them, or cut short behind them), are cut off with
// what follows them. Then every header read once: index and addressee records
// missing are added from the headers, surplus ones cut, records that disagree
// with their header (a deleted header's entries not marked) written anew;
// text blocks after the last that a header uses, as many as one post writes
// at most, are dropped; the counters are set to what the headers hold. Writes
// only what differs, the records through the base's write-ahead copy, and
// only once every header has been read: a record that holds no header (see
// holdsAMessageHeader) or a last header cut short that no torn append
// explains stops the repair with error 63 before anything is written. The
// base must exist.
void bringMessageBaseInStep();

}  // namespace kt
