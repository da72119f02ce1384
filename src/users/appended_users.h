#pragma once
// Records a node appended to the old user files in the moment between a
// rewrite's last look and its renames, made to fit the new files. A node
// appends a new caller to each file in turn, its links counted from the old
// files' ends; in the new files the caller follows the new ends instead:
//
// - a main record whose extraIndex points past the old end of KUSERS.BBS
//   (at an extended record appended too) points as far past the new end;
// - an extended record whose userIndex points past the old end of USERS.BBS
//   points as far past the new end;
// - last-read and name index records are parallel to the main records and
//   follow as they are.
//
// Links into the records that were there before are left as the node wrote
// them. A partial last record is completed with zero bytes, so that the new
// files stay in whole records.
#include <string>
#include <vector>

#include "users/user_base_rewrite.h"

namespace kt {

// `files`: USERS.BBS, KUSERS.BBS, LASTREAD.BBS and, when the rewrite writes
// it, NAMEIDX.BBS, in that order. The bytes to append to each new file.
std::vector<std::string> carryAppendedUsers(const std::vector<AppendedMeanwhile>& files);

}  // namespace kt
