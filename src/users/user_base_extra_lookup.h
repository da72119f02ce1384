#pragma once
// KUSERS.BBS as PACK and RECOVER read it: the extended record of each user in
// user order. When the users' extraIndex values never decrease (as after a
// PACK or RECOVER) the file is read front to back in chunks; otherwise (as
// after a SORT) it is held whole.
#include <memory>
#include <string>

#include "bbsfiles/user_files.h"
#include "users/user_base_image.h"
#include "users/user_base_reader.h"

namespace kt {

class ExtraRecordLookup {
 public:
  ExtraRecordLookup(const std::string& path, bool inUserOrder) {
    if (inUserOrder)
      stream_ = std::make_unique<SequentialRecordReader<ExtraUserRecord>>(path);
    else
      image_ = RecordImage<ExtraUserRecord>::load(path);
  }

  bool holdsWhole(std::int64_t index) const {
    return stream_ ? stream_->holdsWhole(index) : image_.holdsWhole(index);
  }
  ExtraUserRecord read(std::int64_t index) { return stream_ ? stream_->read(index) : image_.read(index); }

 private:
  std::unique_ptr<SequentialRecordReader<ExtraUserRecord>> stream_;
  RecordImage<ExtraUserRecord> image_;
};

}  // namespace kt
