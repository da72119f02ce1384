#pragma once
// The file that a command line's "> FILE" or ">> FILE" names, while that line
// runs. A report that could not be written whole is not left behind looking
// complete: a ">" file is removed, a ">>" file is cut back to the length it had
// before the line (removed when the line created it). A device or pipe is left
// alone.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/env.h"

namespace kt {

// True when `name` can be a file name on a DOS disk: no blank, no control
// byte, none of < > | " * ?, and ":" only after a drive letter.
bool isValidRedirectTarget(const std::string& name);

class RedirectFile : public File {
 public:
  // Opens `name` (created new with the four header lines, or for appending);
  // nothing when it is no valid file name or cannot be created or opened.
  static std::unique_ptr<RedirectFile> open(const std::string& name, bool append);
  ~RedirectFile() override;

  // Closes the file; when a write or the close failed, takes back what this
  // line wrote and throws the close's error.
  void finish();

  // A write that fails is reported once; later writes (the error trap's own
  // message) are dropped, so that they still reach the screen.
  void append(const void* data, std::size_t count) override;
  void writeAt(std::uint64_t offset, const void* data, std::size_t count) override;
  void truncate(std::uint64_t length) override;
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override;
  std::uint64_t length() override;
  void sync() override;
  void close() override { finish(); }
  using File::append;

 private:
  RedirectFile(std::string name, std::unique_ptr<File> file, bool existedBefore, std::uint64_t oldLength);
  template <typename Write>
  void guarded(Write&& write);
  void takeBack();

  std::string name_;
  std::unique_ptr<File> file_;
  bool existedBefore_;
  std::uint64_t oldLength_;
  bool writeFailed_ = false;
  bool special_ = false;  // no regular file: nothing to take back
};

}  // namespace kt
