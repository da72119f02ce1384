#include "users/user_base_appender.h"

#include <gtest/gtest.h>

#include "common/record.h"
#include "support/host_files.h"

namespace kt {
namespace {

using Quad = FixedRecord<4>;

TEST(FileAppender, WritesRecordsAndBytesInOrderThroughTheBuffer) {
  const std::string dir = fixture::makeTempDir("ktool-appender-") + "/";
  const std::string big(FileAppender::kBufferSize + 3, 'b');
  {
    FileAppender out(env().open(dir + "OUT.DAT", OpenMode::kCreate));
    out.append("head");
    out.appendRecord("xy", 4);        // completed with zeros
    out.appendRecord("abcdefgh", 4);  // cut to the record
    Quad& record = out.appendRecordInPlace<Quad>("12");
    record.setU8(3, '4');  // changed where it is written
    out.append(big);       // more than the buffer: written as it is, in its place
    out.appendRecordInPlace<Quad>("wxyz");
    out.finish();
  }
  EXPECT_TRUE(fixture::readHostFile(dir + "OUT.DAT") ==
              std::string("headxy\0\0abcd12\0" "4", 16) + big + "wxyz");
  fixture::removeHostTree(dir);
}

}  // namespace
}  // namespace kt
