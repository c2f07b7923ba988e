// Compiled by the tests on its own (tests/CMakeLists.txt), never linked: an
// Error is checked or said to be dropped; one dropped unseen, or whose ok()
// goes unread, stops the build.
#include "sqldb/database.h"

namespace {

sqldb::Error Run() { return {}; }

bool Checked() { return Run().ok(); }

void DroppedOnPurpose() { (void)Run(); }

#if defined(KESTROVA_DROP_THE_ERROR)
void Dropped() { Run(); }
#elif defined(KESTROVA_DROP_ITS_OK)
void Dropped() { Run().ok(); }
#else
void Dropped() {}
#endif

}  // namespace

bool UseEach() {
  DroppedOnPurpose();
  Dropped();
  return Checked();
}
