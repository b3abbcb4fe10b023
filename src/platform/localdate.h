// Today's date for what the command line writes into its outputs.
#pragma once

#include <string>

namespace kegl::platform {

// "2027-01-04" in the local time zone; when SOURCE_DATE_EPOCH holds a time
// (seconds since 1970), the day of that time in UTC instead, so that a
// build or a test makes the same bytes every run.
std::string todayIso();

}  // namespace kegl::platform
