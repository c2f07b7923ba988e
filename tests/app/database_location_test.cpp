// Where the program's database is, as it shows it and as it writes it into
// the files it makes: a server URI's password never appears in either.
#include "app/database_location.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LocationCase {
  const char* location;
  const char* shown;    // ShownLocation
  const char* written;  // LocationWithoutPassword
};

const LocationCase kLocations[] = {
    {"/var/lib/kestrova/hospital.db", "/var/lib/kestrova/hospital.db", "/var/lib/kestrova/hospital.db"},
    {"postgres:secret@host.db", "postgres:secret@host.db", "postgres:secret@host.db"},  // a file's name
    {"postgresql://host/hospital", "postgresql://host/hospital", "postgresql://host/hospital"},
    {"postgresql://nurse@host/hospital", "postgresql://nurse@host/hospital", "postgresql://nurse@host/hospital"},
    {"postgresql://nurse:secret@host:5432/hospital", "postgresql://nurse:***@host:5432/hospital",
     "postgresql://nurse@host:5432/hospital"},
    {"postgres://nurse:s%40cret@host/hospital?sslmode=require", "postgres://nurse:***@host/hospital?sslmode=require",
     "postgres://nurse@host/hospital?sslmode=require"},
    {"postgresql:///hospital?host=/run/postgresql&password=secret", "postgresql:///hospital?host=/run/postgresql&password=***",
     "postgresql:///hospital?host=/run/postgresql"},
    {"postgresql:///hospital?password=secret&host=/run/postgresql", "postgresql:///hospital?password=***&host=/run/postgresql",
     "postgresql:///hospital?host=/run/postgresql"},
    {"postgresql:///hospital?password=secret", "postgresql:///hospital?password=***", "postgresql:///hospital"},
    {"postgresql://nurse:a@b@host/hospital?password=other", "postgresql://nurse:***@host/hospital?password=***",
     "postgresql://nurse@host/hospital"},
};

TEST(DatabaseLocationTest, AServerUrisPasswordIsNeitherShownNorWritten) {
  for (const LocationCase& c : kLocations) {
    EXPECT_EQ(app::ShownLocation(c.location), c.shown) << c.location;
    EXPECT_EQ(app::LocationWithoutPassword(c.location), c.written) << c.location;
  }
}

TEST(DatabaseLocationTest, OnlyAPostgresqlUriNamesAServer) {
  EXPECT_TRUE(app::IsServerLocation("postgresql://host/hospital"));
  EXPECT_TRUE(app::IsServerLocation("postgres:///hospital"));
  for (const char* file : {"hospital.db", "/tmp/postgresql/hospital.db", "postgresql:/x", "Postgresql://host/db", ""}) {
    EXPECT_FALSE(app::IsServerLocation(file)) << file;
  }
}

TEST(DatabaseLocationTest, AMessageQuotingTheUriOrItsPasswordLosesThePassword) {
  const std::string uri = "postgresql://nurse:topsecret@host/hospital?password=alsosecret";
  const std::string told = app::WithoutPassword(
      "ORA-01017: invalid username/password; logon denied: " + uri + " (password topsecret, alsosecret)", uri);
  EXPECT_EQ(told,
            "ORA-01017: invalid username/password; logon denied: postgresql://nurse:***@host/hospital?password=*** "
            "(password ***, ***)");
  // A file's path is no secret.
  EXPECT_EQ(app::WithoutPassword("no such file: a:b@c", "a:b@c"), "no such file: a:b@c");
}

}  // namespace
