// What a location is, asked without opening it: a file or a server, as it
// may be shown, and which server database it names.
#include <gtest/gtest.h>

#include <string>

#include "sqldb/location.h"

namespace sqldb {
namespace {

struct LocationCase {
  const char* location;
  bool server;
  const char* shown;
  const char* server_database;
};

const LocationCase kLocationCases[] = {
    {"/var/lib/kestrova/hospital.db", false, "/var/lib/kestrova/hospital.db", ""},
    {"hospital.db", false, "hospital.db", ""},
    {"postgresql.db", false, "postgresql.db", ""},
    {"postgresql:/hospital", false, "postgresql:/hospital", ""},
    {"postgresql://kestrova@ward-db:5433/hospital", true, "postgresql://kestrova@ward-db:5433/hospital",
     "ward-db :5433/hospital"},
    {"postgres://kestrova:secret@ward-db/hospital?sslmode=require", true,
     "postgres://kestrova:***@ward-db/hospital?sslmode=require", "ward-db :5432/hospital"},
    {"postgresql:///hospital?host=/run/postgresql&password=secret", true,
     "postgresql:///hospital?host=/run/postgresql&password=***", "/run/postgresql :5432/hospital"},
    {"postgresql://ward-db/hospital?no_such_parameter=1", true, "postgresql://ward-db/hospital?no_such_parameter=1",
     ""},
};

class LocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LocationTest, SaysWhatTheLocationIs) {
  const LocationCase& c = GetParam();
  EXPECT_EQ(IsServerLocation(c.location), c.server);
  EXPECT_EQ(ShownLocation(c.location), c.shown);
  EXPECT_EQ(ServerDatabase(c.location), c.server_database);
}

INSTANTIATE_TEST_SUITE_P(Locations, LocationTest, ::testing::ValuesIn(kLocationCases));

}  // namespace
}  // namespace sqldb
