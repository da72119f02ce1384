#pragma once
// A new stored message file in the netmail directory, numbered with the
// lowest free number: the directory is listed once, and the file is created
// only when no file of that name is there, so that a message the mailer or
// another run writes at the same moment is never overwritten (the next free
// number is taken instead).
#include <memory>
#include <optional>
#include <string>

#include "platform/env.h"

namespace kt {

struct NewMessageFile {
  std::string path;  // the netmail directory, the number, ".msg"
  std::unique_ptr<File> file;
};

// `directory` ends in a separator. Nothing when every number below 99999999
// is taken. Every name the search finds taken is one the directory lists, so
// it never runs longer than the names there: a directory that refuses every
// name as already there ends it with that refusal (error 58) at the second
// refused name that no listing shows.
std::optional<NewMessageFile> createNextMessageFile(const std::string& directory);

}  // namespace kt
