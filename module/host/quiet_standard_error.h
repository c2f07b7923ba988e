// Standard error kept quiet while a library works: the spreadsheet library
// prints its failures there in English, and the program tells the person
// the failure in its own words instead.
#pragma once

namespace host {

// While it lives, what is written to standard error (file descriptor 2) is
// dropped; standard error is as before once it ends. Where standard error
// cannot be put aside, it stays as it is.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;  // the standard error put aside, -1 when it was not
};

}  // namespace host
