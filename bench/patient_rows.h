// Generated patient rows of a record (table hl_vomrak_hz), the sub-record
// list that the patient-list benchmarks read.
//
// The rows look like a ward's: an inpatient number, a two- or three-character
// name, a sex, a date of birth, an admission diagnosis (missing on some
// rows, as on a form filled in a hurry) and a patient number. They come from
// a generator started from a fixed value, so that every run reads the same data.
#pragma once

#include <array>
#include <random>
#include <string>
#include <vector>

#include "bench/scratch_database.h"
#include "sqldb/julian.h"

namespace kestrova::bench {

// Adds `count` patients to record `jlxh`, numbered pxxh 1 .. count, with
// inpatient numbers in no particular order (the list sorts by them).
inline void FillPatients(ScratchDatabase& database, long jlxh, long count) {
  static constexpr std::array<const char*, 12> kSurnames = {"王", "李", "张", "刘", "陈", "杨",
                                                            "赵", "黄", "周", "吴", "徐", "孙"};
  static constexpr std::array<const char*, 12> kGivenNames = {"芳", "伟", "娜", "敏", "静", "丽",
                                                              "强", "磊", "军", "洋", "勇", "艳"};
  static constexpr std::array<const char*, 6> kDiagnoses = {"高血压病3级（极高危）",
                                                            "2型糖尿病伴多个并发症",
                                                            "社区获得性肺炎",
                                                            "冠状动脉粥样硬化性心脏病",
                                                            "股骨颈骨折",
                                                            "急性脑梗死"};
  std::mt19937 random(static_cast<unsigned>(jlxh));
  database.Fill(
      "INSERT INTO hl_vomrak_hz (jlxh, pxxh, bah, xm, xb, csrq, ryzd, brxh) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      count, [&](long i) {
        std::string name = std::string(kSurnames[random() % kSurnames.size()]) +
                           kGivenNames[random() % kGivenNames.size()];
        if (random() % 2 == 0) name += kGivenNames[random() % kGivenNames.size()];
        const sqldb::CivilTime birth{static_cast<int>(1930 + random() % 90),
                                     static_cast<int>(1 + random() % 12),
                                     static_cast<int>(1 + random() % 28)};
        const bool diagnosed = random() % 10 != 0;
        return std::vector<sqldb::Cell>{
            sqldb::Cell::Int(jlxh),
            sqldb::Cell::Int(i + 1),
            sqldb::Cell::Text("ZY" + std::to_string(10000000 + random() % 90000000)),
            sqldb::Cell::Text(name),
            sqldb::Cell::Text(random() % 2 == 0 ? "男" : "女"),
            sqldb::Cell::Real(sqldb::ToJulian(birth)),
            diagnosed ? sqldb::Cell::Text(kDiagnoses[random() % kDiagnoses.size()])
                      : sqldb::Cell::Null(),
            sqldb::Cell::Text(std::to_string(500000 + i)),
        };
      });
}

}  // namespace kestrova::bench
