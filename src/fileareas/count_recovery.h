#pragma once
// Finishing a download count that a kill or a power failure cut off after its
// work record was made (see counted_lists.h): each list whose new file is
// still there gets the recorded counts added to the list as it now is (a
// node may have appended to it since), each list already in place is left as
// it is, and the marker is appended unless it already stands in the log after
// the length recorded. Called by every run on the log before it reads the
// log, under the log's lock; one line tells that it happened.
#include <string>

namespace kt {

void finishInterruptedCount(const std::string& log);

}  // namespace kt
