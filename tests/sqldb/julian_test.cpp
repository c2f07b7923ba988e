// Julian day numbers: the conversion the runtime, the log-on library and
// the database share, and date arithmetic on stored dates.

#include <gtest/gtest.h>

#include <limits>

#include "sqldb/database.h"
#include "sqldb/julian.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::MustExecute;
using testing::Show;
using testing::Value;

// Checks the conversion between civil time and Julian day numbers, then the same numbers as DATE
// values in a table. The earlier tests need no database; the last binds dates with Cell::Date and
// lets SQL compare, add and subtract them. A whole Julian number falls at noon, so midnights end
// in .5, as in 2440587.5 for 1970-01-01.
TEST(JulianTest, KnownDays) {
  EXPECT_EQ(ToJulian({2000, 1, 1, 12, 0, 0}), 2451545.0);
  EXPECT_EQ(ToJulian({1900, 1, 1}), kJulianOf1900);
  EXPECT_EQ(ToJulian({1970, 1, 1}), 2440587.5);
}

TEST(JulianTest, RoundTripsEveryFieldToTheSecond) {
  const CivilTime moments[] = {{1, 1, 1},           {1900, 1, 1},          {1999, 12, 31, 23, 59, 59},
                               {2000, 2, 29, 12, 0, 1}, {2024, 3, 5, 9, 45, 0}, {9999, 12, 31, 23, 59, 59}};
  for (const CivilTime& t : moments) {
    std::optional<CivilTime> back = FromJulian(ToJulian(t));
    ASSERT_TRUE(back) << t.year;
    EXPECT_EQ(*back, t) << t.year << "-" << t.month << "-" << t.day;
  }
}

TEST(JulianTest, FractionsOfADayRoundToTheNearestSecond) {
  double limit = ToJulian({2024, 3, 5, 9, 30, 0}) + 15.0 / 1440;
  EXPECT_EQ(FromJulian(limit), (CivilTime{2024, 3, 5, 9, 45, 0}));
  EXPECT_EQ(RoundToSecond(limit), ToJulian({2024, 3, 5, 9, 45, 0}));
  // 0.6 of a second past 23:59:59 rounds up, and the carry has to run through minute, hour and day
  // to the next midnight.
  EXPECT_EQ(FromJulian(ToJulian({2024, 3, 5, 23, 59, 59}) + 0.6 / 86400), (CivilTime{2024, 3, 6, 0, 0, 0}));
}

TEST(JulianTest, RefusesWhatIsNoMoment) {
  EXPECT_FALSE(FromJulian(0));
  EXPECT_FALSE(FromJulian(1e12));
  EXPECT_FALSE(FromJulian(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(IsValidCivil({2023, 2, 29}));
  EXPECT_FALSE(IsValidCivil({2024, 13, 1}));
  EXPECT_FALSE(IsValidCivil({2024, 1, 1, 24}));
  EXPECT_TRUE(IsValidCivil({2024, 2, 29, 23, 59, 59}));
  // 1900 divides by 100 but not by 400, so it is no leap year; 2000 is.
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

TEST(JulianTest, StoredDatesCompareAndSubtractWithBoundOnes) {
  testing::TestDatabase database;
  auto db = database.Open();
  MustExecute(*db, "CREATE TABLE hl_hlqxsb (jlxh NUMBER(10), fssj DATE)");
  Error error;
  auto insert = db->Prepare("INSERT INTO hl_hlqxsb VALUES (:j, :d)", &error);
  ASSERT_TRUE(insert) << error.text;
  const CivilTime days[] = {{2024, 3, 1, 12, 0, 0}, {2024, 3, 5}, {2024, 3, 31, 23, 59, 59}};
  for (size_t i = 0; i < 3; ++i) {
    insert->Reset();
    insert->Bind(1, Cell::Int(static_cast<int64_t>(i) + 1));
    insert->Bind(2, Cell::Date(ToJulian(days[i])));
    insert->Step(&error);
    ASSERT_TRUE(error.ok()) << error.text;
  }
  std::vector<Cell> period = {Cell::Date(ToJulian({2024, 3, 1, 12, 0, 0})),
                              Cell::Date(ToJulian({2024, 3, 31, 23, 59, 59}))};
  EXPECT_EQ(Show(Value(*db, "SELECT count(*) FROM hl_hlqxsb WHERE fssj >= :a AND fssj <= :b", period)), "3");
  // The bounds in period equal the first and last stored moments, and BETWEEN includes both ends.
  // :a + 1 is 2024-03-02 12:00, which drops the first row and leaves 2.
  EXPECT_EQ(Show(Value(*db, "SELECT count(*) FROM hl_hlqxsb WHERE fssj BETWEEN :a + 1 AND :b", period)), "2");
  Cell days_between = Value(*db, "SELECT MAX(fssj) - MIN(fssj) FROM hl_hlqxsb");
  // From noon on the 1st to 23:59:59 on the 31st is 30.5 days less one second. Doubles of this
  // size are about 5e-10 of a day apart, hence a tolerance instead of equality.
  EXPECT_NEAR(days_between.AsReal(), 30.5 - 1.0 / 86400, 1e-9);
  Cell later = Value(*db, "SELECT fssj + 1 FROM hl_hlqxsb WHERE jlxh = 2");
  EXPECT_EQ(FromJulian(later.AsReal()), (CivilTime{2024, 3, 6}));
}

}  // namespace
}  // namespace sqldb
