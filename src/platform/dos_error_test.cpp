/*
 * Pins the errno translation and the contents of DosError.
 */
#include "platform/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kt {
namespace {

TEST(DosErrorFromErrno, MapsEachHostConditionToItsDosNumber) {
  struct Case {
    int errnoValue;
    int dosCode;
  };
  // The expected numbers are written out instead of using the dos_error constants, so that a
  // wrongly changed constant fails here too.
  const Case cases[] = {
      {ENOENT, 53},       {ENOTDIR, 76}, {ELOOP, 76},   {EEXIST, 58},       {ENOSPC, 61},
      {EDQUOT, 61},       {EFBIG, 61},   {EACCES, 70},  {EPERM, 70},        {EROFS, 70},
      {EMFILE, 67},       {ENFILE, 67},  {EBADF, 52},   {EIO, 57},          {ENAMETOOLONG, 64},
      {EINVAL, 64},       {ENXIO, 68},   {ENODEV, 68},  {ENOMEDIUM, 71},    {EBUSY, 75},
      {ETXTBSY, 75},      {EISDIR, 75},  {EXDEV, 75},   {ENOTEMPTY, 75},
  };
  for (const Case& c : cases) {
    // Printing the errno value shows which row failed.
    EXPECT_EQ(dosErrorFromErrno(c.errnoValue), c.dosCode) << "errno " << c.errnoValue;
  }
}

TEST(DosErrorFromErrno, AnythingUnknownIsADeviceIoError) {
  // EPROTO and ECONNRESET are real errors without a row of their own; 0, no error at all, takes
  // the same fallback.
  for (int errnoValue : {0, EPROTO, ECONNRESET, 99999}) {
    EXPECT_EQ(dosErrorFromErrno(errnoValue), 57) << "errno " << errnoValue;
  }
}

TEST(DosError, CarriesCodeDetailAndModule) {
  DosError error(61, "write C:\\BBS\\USERS.BBS", "USERS");
  EXPECT_EQ(error.code(), 61);
  EXPECT_STREQ(error.what(), "write C:\\BBS\\USERS.BBS");
  EXPECT_EQ(error.module(), "USERS");
  // The module is optional and stays empty when not given.
  EXPECT_EQ(DosError(53, "x").module(), "");
}

}  // namespace
}  // namespace kt
