// The export as the host uses it: the built library loaded with dlopen and
// called by its plain name, against a real database file.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kelvaro/kelvaro.h"
#include "kelvaro/triple_des.h"
#include "tests/kelvaro/gbk_text.h"
#include "tests/kelvaro/security_fixture.h"
#include "tests/support/sqlite_file.h"

namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::Eq;
using ::testing::Matcher;
using ::testing::StartsWith;
using kelvaro_test::SecurityDatabase;
using kelvaro_test::to_gbk;

// The export, loaded once as the host loads it.
kelvaro_function loaded_export() {
  static const kelvaro_function function = [] {
    void* handle = dlopen(KESTROVA_BINARY_DIR "/lib/libkelvaro.so", RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    return handle == nullptr ? nullptr
                             : reinterpret_cast<kelvaro_function>(dlsym(handle, "kelvaro"));
  }();
  return function;
}

// An argument text; nullopt passes a null pointer.
using Text = std::optional<std::string>;

struct Outcome {
  int result;
  std::string message;  // up to its zero byte
  std::string text4;    // up to its zero byte
};

// Calls the export with buffers of the sizes the host gives.
Outcome call(const Text& mode, const Text& text2, const Text& text3, const Text& text4) {
  kelvaro_function export_function = loaded_export();
  EXPECT_NE(export_function, nullptr);
  if (export_function == nullptr) return {-1, "", ""};
  char text4_buffer[500] = {};
  if (text4) std::memcpy(text4_buffer, text4->c_str(), text4->size() + 1);
  char message[500];
  std::memset(message, 'X', sizeof(message));
  const int result = export_function(mode ? mode->c_str() : nullptr, text2 ? text2->c_str() : nullptr,
                                     text3 ? text3->c_str() : nullptr, text4 ? text4_buffer : nullptr,
                                     message);
  return {result, std::string(message, strnlen(message, sizeof(message))),
          std::string(text4_buffer)};
}

// "应用程序错误【错误代码：<code>】！"
std::string code_text(const std::string& code) {
  return to_gbk("应用程序错误【错误代码：" + code + "】！");
}

// The database layer's text, a line break, the code text and one blank.
std::string with_code(const std::string& layer_text, const std::string& code) {
  return layer_text + "\r\n" + code_text(code) + " ";
}

const std::string kNotFound = to_gbk("查询不成功！SQLCODE：0|SQLERRTEXT：找不到记录！");

// The two key texts and the password of most cases.
const std::string kKey1 = "hospital";
const std::string kKey2 = "nursing";
const std::string kPassword = "ab12345678";

const logon::cipher_keys kKeys{kelvaro_test::kOuterKey, kelvaro_test::kMiddleKey};

bool comes_back_whole(const std::string& text) {
  return logon::triple_des_decrypt(logon::triple_des_encrypt(text, kKeys), kKeys) == text;
}

// A text of `length` bytes whose encryption does not come back whole.
std::string text_not_whole(std::size_t length) {
  for (int i = 0;; ++i) {
    std::string text;
    while (text.size() < length) text += std::to_string(i) + "-";
    text.resize(length);
    if (!comes_back_whole(text)) return text;
  }
}

// A text of `length` bytes, starting with `start`, whose encryption comes
// back whole.
std::string text_whole(const std::string& start, std::size_t length) {
  for (int i = 0;; ++i) {
    std::string text = start;
    while (text.size() < length) text += std::to_string(i) + "-";
    text.resize(length);
    if (comes_back_whole(text)) return text;
  }
}

Outcome store(const std::string& key1, const std::string& key2, const std::string& password) {
  return call("PassWorD", key1, key2, password);
}

Outcome verify(const std::string& key1, const std::string& key2) {
  return call("verify", key1, key2, "kept");
}

// Stores a row as the library would, with `a003` as given (nullopt: NULL).
void insert_row(SecurityDatabase& db, const std::string& key1, const std::string& key2,
                const Text& a003) {
  const std::string sql = a003 ? "INSERT INTO security020223 VALUES (:a, :b, :c, sysdate)"
                               : "INSERT INTO security020223 VALUES (:a, :b, NULL, sysdate)";
  std::vector<std::string> values = {logon::triple_des_encrypt(key1, kKeys),
                                     logon::triple_des_encrypt(key2, kKeys)};
  if (a003) values.push_back(*a003);
  db.Run(sql, values);
}

std::string row_count(SecurityDatabase& db) { return db.Value("SELECT count(*) FROM security020223"); }

TEST(Export, ModeAndArgumentsAreTestedFirst) {
  SecurityDatabase db;
  const std::string long_text(100, 'x');
  const std::string longest(99, 'x');
  const struct {
    Text mode, text2, text3, text4;
    std::string code;
  } cases[] = {
      {"Verify", "a", "b", "c", "000010"},
      {"verify ", "a", "b", "c", "000010"},
      {"login", "a", "b", "c", "000010"},
      {"PASSWORD", "a", "b", "c", "000010"},
      {"", "a", "b", "c", "000010"},
      {std::nullopt, "a", "b", "c", "000010"},
      {"unknown", std::nullopt, std::nullopt, std::nullopt, "000010"},
      {"verify", std::nullopt, "b", "c", "000020"},
      {"PassWorD", "a", std::nullopt, "c", "000020"},
      {"LOGIN", "a", "b", std::nullopt, "000020"},
      {"LOGIN", std::nullopt, "b", "c", "000020"},
      {"verify", long_text, "b", "", "000020"},
      {"PassWorD", "a", "b", long_text, "000020"},
      {"LOGIN", "a", long_text, "c", "000020"},
      // The password that "verify" receives is only written.
      {"verify", longest, longest, long_text, "000120"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = call(c.mode, c.text2, c.text3, c.text4);
    EXPECT_EQ(outcome.result, 0) << c.mode.value_or("<null>");
    EXPECT_EQ(outcome.message, code_text(c.code)) << c.mode.value_or("<null>");
  }
  EXPECT_EQ(row_count(db), "0");
}

TEST(Export, NullMessageBufferAnswersZero) {
  SecurityDatabase db;
  kelvaro_function export_function = loaded_export();
  ASSERT_NE(export_function, nullptr);
  char text4[500] = "pw";
  EXPECT_EQ(export_function("PassWorD", "a", "b", text4, nullptr), 0);
  EXPECT_EQ(row_count(db), "0");
}

TEST(Export, RefusedLogOnGivesCode40InEveryMode) {
  const struct {
    const char* name;
    std::function<void(SecurityDatabase&)> setup;
    bool needs_checked_passwords = false;
    bool file_only = false;
  } setups[] = {
      {"wrong password", [](SecurityDatabase& db) { db.WriteSettings("zz99999999"); }, true},
      {"unknown service",
       [](SecurityDatabase& db) { db.WriteSettings(kelvaro_test::kAccountPassword, db.directory_line("other")); }},
      {"missing database",
       [](SecurityDatabase& db) { db.WriteSettings(kelvaro_test::kAccountPassword, db.missing_line()); }},
      {"no settings file", [](SecurityDatabase&) { unsetenv("KELVARO_SETTINGS"); }},
      {"invalid settings",
       [](SecurityDatabase& db) { db.WriteSettings(kelvaro_test::kAccountPassword, "", "colour = red\n"); }},
      {"a password in the server URI",
       [](SecurityDatabase& db) {
         db.WriteSettings(kelvaro_test::kAccountPassword,
                          "directory.security = postgresql://" + db.user() + ":" + kelvaro_test::kAccountPassword +
                              "@/hospital");
       }},
      {"unknown user",
       [](SecurityDatabase& db) {
         if (db.on_server()) {
           db.SetUser("kvt_no_such_role");
           db.WriteSettings();
         } else {
           db.Run("UPDATE logon_account SET user_name = 'other'");
         }
       },
       true},
      {"no account table", [](SecurityDatabase& db) { db.Run("DROP TABLE logon_account"); }, false, true},
  };
  for (const auto& setup : setups) {
    SecurityDatabase db;
    // A server that trusts every log-on refuses no account; a server has no
    // account table.
    if ((setup.needs_checked_passwords && !db.passwords_checked()) || (setup.file_only && db.on_server())) {
      std::cout << "[  NOTE    ] not tried on this server: " << setup.name << "\n";
      continue;
    }
    db.AddStaff("1001", "secret");
    setup.setup(db);
    for (const char* mode : {"verify", "PassWorD", "LOGIN"}) {
      const Outcome outcome = call(mode, "k1", "1001", "secret");
      EXPECT_EQ(outcome.result, 0) << setup.name << " " << mode;
      EXPECT_EQ(outcome.message, code_text("000040")) << setup.name << " " << mode;
      EXPECT_EQ(outcome.text4, "secret") << setup.name << " " << mode;
    }
    EXPECT_FALSE(std::filesystem::exists(db.folder() + "/missing.db")) << setup.name;
    EXPECT_EQ(db.Value("SELECT count(*) FROM security020223"), "0") << setup.name;
  }
}

TEST(Export, AFileWithoutTheTablesIsLeftAsItWasAndTheLogOnRefused) {
  if (testsupport::TestsOnServer()) GTEST_SKIP() << "about database files that the library finds";
  for (const testsupport::ForeignFile& file : testsupport::kForeignFiles) {
    SecurityDatabase db;
    const std::string path = db.folder() + "/other.db";
    file.make(path);
    db.WriteSettings(kelvaro_test::kAccountPassword, "directory.security = other.db");
    const std::string before = testsupport::SchemaAndJournalMode(path);
    const std::set<std::string> files = testsupport::FileNames(db.folder());
    for (const char* mode : {"verify", "PassWorD", "LOGIN"}) {
      const Outcome outcome = call(mode, "k1", "1001", "secret");
      EXPECT_EQ(outcome.result, 0) << file.name << " " << mode;
      EXPECT_EQ(outcome.message, code_text("000040")) << file.name << " " << mode;
    }
    EXPECT_EQ(testsupport::SchemaAndJournalMode(path), before) << file.name;
    EXPECT_EQ(testsupport::FileNames(db.folder()), files) << file.name;
  }
}

TEST(Export, VerifyHandsOutWhatPassWorDStored) {
  SecurityDatabase db;
  const std::string chinese = to_gbk("护理部口令");
  const std::string longest = text_whole("ab", 99);
  ASSERT_TRUE(comes_back_whole(chinese));
  ASSERT_TRUE(comes_back_whole(longest));
  const struct {
    std::string key1, key2, password;
  } cases[] = {
      {kKey1, kKey2, kPassword},
      {"", "", kPassword},
      {kKey1, "", chinese},
      {to_gbk("密钥一"), to_gbk("密钥二"), longest},
  };
  for (const auto& c : cases) {
    const Outcome stored = store(c.key1, c.key2, c.password);
    EXPECT_EQ(stored.result, 1) << c.password;
    EXPECT_EQ(stored.message, to_gbk("设置密码成功！"));
    EXPECT_EQ(stored.text4, c.password);
    const Outcome handed = verify(c.key1, c.key2);
    EXPECT_EQ(handed.result, 1) << c.password;
    EXPECT_EQ(handed.message, to_gbk("取密码成功！"));
    EXPECT_EQ(handed.text4, c.password);
  }
  EXPECT_EQ(row_count(db), "4");
}

TEST(Export, PassWorDReplacesTheRowOfItsKey) {
  SecurityDatabase db;
  ASSERT_EQ(store(kKey1, kKey2, "first").result, 1);
  ASSERT_EQ(store(kKey1, "other", "other").result, 1);
  ASSERT_EQ(store(kKey1, kKey2, "second").result, 1);
  EXPECT_EQ(verify(kKey1, kKey2).text4, "second");
  EXPECT_EQ(verify(kKey1, "other").text4, "other");
  EXPECT_EQ(row_count(db), "2");
  const std::string a001 = logon::triple_des_encrypt(kKey1, kKeys);
  const std::string a002 = logon::triple_des_encrypt(kKey2, kKeys);
  EXPECT_EQ(db.Value("SELECT a003 FROM security020223 WHERE a001 = :a AND a002 = :b", {a001, a002}),
            logon::triple_des_encrypt("second", kKeys));
  EXPECT_EQ(db.Value("SELECT count(*) FROM security020223 WHERE a004 IS NOT NULL"), "2");
}

TEST(Export, VerifyRefusesWhatItCannotHandOutWhole) {
  const struct {
    const char* name;
    int rows;
    Text a003;
  } cases[] = {
      {"no row", 0, ""},
      {"two rows", 2, logon::triple_des_encrypt(kPassword, kKeys)},
      {"null password text", 1, std::nullopt},
      {"not hex", 1, "zzzzzzzzzzzzzzzz"},
      {"fifteen digits", 1, "0123456789abcde"},
      {"seventeen digits", 1, "0123456789abcdef0"},
      {"four hundred digits", 1, std::string(400, 'a')},
  };
  for (const auto& c : cases) {
    SecurityDatabase db;
    for (int i = 0; i < c.rows; ++i) insert_row(db, kKey1, kKey2, c.a003);
    const Outcome outcome = verify(kKey1, kKey2);
    EXPECT_EQ(outcome.result, 0) << c.name;
    EXPECT_EQ(outcome.message, code_text("000120")) << c.name;
    EXPECT_EQ(outcome.text4, "kept") << c.name;
  }
}

TEST(Export, VerifyLeavesNoTraceOfTheStoredTextInTheMessageBuffer) {
  SecurityDatabase db;
  ASSERT_EQ(store(kKey1, kKey2, kPassword).result, 1);
  kelvaro_function export_function = loaded_export();
  char text4[500] = {};
  char message[500];
  std::memset(message, 'X', sizeof(message));
  ASSERT_EQ(export_function("verify", kKey1.c_str(), kKey2.c_str(), text4, message), 1);
  const std::string fetched = to_gbk("取密码成功！");
  EXPECT_EQ(std::string(message, fetched.size()), fetched);
  for (std::size_t i = fetched.size(); i < sizeof(message); ++i) ASSERT_EQ(message[i], '\0') << i;
}

TEST(Export, PassWorDRefusesWhatTheCipherWouldNotGiveBackWhole) {
  SecurityDatabase db;
  const std::string refused = with_code(to_gbk("密码或密钥加密后不能完整还原，未保存！"), "000130");
  const std::string cut = text_not_whole(20);
  const struct {
    std::string key1, key2, password;
  } cases[] = {{kKey1, kKey2, cut}, {cut, kKey2, kPassword}, {kKey1, cut, kPassword}};
  for (const auto& c : cases) {
    const Outcome outcome = store(c.key1, c.key2, c.password);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.message, refused);
  }
  EXPECT_EQ(row_count(db), "0");
}

TEST(Export, RefusedWritesKeepTheEarlierRow) {
  // The file refuses the write by a trigger, the server by the privilege
  // that the library's role loses for a while.
  const struct {
    const char* name;
    const char* trigger;
    const char* privilege;
  } cases[] = {
      {"insert", "CREATE TRIGGER refuse BEFORE INSERT ON security020223 BEGIN SELECT RAISE(ABORT, 'refused'); END",
       "INSERT"},
      {"delete", "CREATE TRIGGER refuse BEFORE DELETE ON security020223 BEGIN SELECT RAISE(ABORT, 'refused'); END",
       "DELETE"},
  };
  for (const auto& c : cases) {
    SecurityDatabase db;
    ASSERT_EQ(store(kKey1, kKey2, "earlier").result, 1);
    const std::string on_table = std::string(c.privilege) + " ON security020223 ";
    db.Run(db.on_server() ? "REVOKE " + on_table + "FROM " + db.user() : std::string(c.trigger));
    const Outcome outcome = store(kKey1, kKey2, "later");
    EXPECT_EQ(outcome.result, 0) << c.name;
    EXPECT_THAT(outcome.message,
                AllOf(StartsWith(to_gbk("更新不成功！SQLCODE：-")),
                      EndsWith("\r\n" + code_text("000130") + " ")))
        << c.name;
    EXPECT_EQ(row_count(db), "1") << c.name;
    db.Run(db.on_server() ? "GRANT " + on_table + "TO " + db.user() : std::string("DROP TRIGGER refuse"));
    EXPECT_EQ(verify(kKey1, kKey2).text4, "earlier") << c.name;
    // The next call is served as if it were the first.
    EXPECT_EQ(store(kKey1, kKey2, "later").result, 1) << c.name;
    EXPECT_EQ(verify(kKey1, kKey2).text4, "later") << c.name;
  }
}

TEST(Export, LoginChecksTheStaffDigest) {
  SecurityDatabase db;
  const std::string chinese_number = to_gbk("护001");
  db.AddStaff("1001", "secret");
  db.AddStaff("1002", "twice");
  db.AddStaff("1002", "twice");
  std::string capitals = kelvaro_test::reference_md5_hex("capital");
  for (char& ch : capitals) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  db.Run("INSERT INTO gyzd_rsgl_zgda_dlkl VALUES ('1003', :d)", {capitals});
  db.Run("INSERT INTO gyzd_rsgl_zgda_dlkl VALUES (:z, :d)",
          {"\xe6\x8a\xa4" "001", kelvaro_test::reference_md5_hex(to_gbk("口令"))});
  const std::string found = to_gbk("查询成功！");
  const std::string not_found = with_code(kNotFound, "000140");
  const struct {
    std::string text2, staff, password;
    int result;
    std::string message;
  } cases[] = {
      {"", "1001", "secret", 1, found},
      {"anything", "1001", "secret", 1, found},
      {"", "  1001 ", "secret", 1, found},
      {"", "1002", "twice", 1, found},
      {"", chinese_number, to_gbk("口令"), 1, found},
      {"", "1001", "wrong", 0, not_found},
      {"", "1001", "secret ", 0, not_found},
      {"", "1003", "capital", 0, not_found},
      {"", "", "secret", 0, not_found},
      {"", "   ", "secret", 0, not_found},
      {"", "9999", "secret", 0, not_found},
  };
  for (const auto& c : cases) {
    const Outcome outcome = call("LOGIN", c.text2, c.staff, c.password);
    EXPECT_EQ(outcome.result, c.result) << c.staff << "/" << c.password;
    EXPECT_EQ(outcome.message, c.message) << c.staff << "/" << c.password;
    EXPECT_EQ(outcome.text4, c.password);
  }
}

TEST(Export, LoginReportsADatabaseError) {
  const struct {
    const char* name;
    const char* drop;
    std::string staff;
    std::string code;
  } cases[] = {
      {"no staff table", "DROP TABLE gyzd_rsgl_zgda_dlkl", "1001", "-942|SQLERRTEXT：ORA-00942"},
      {"no GBK text", nullptr, "\x81", "-12704|SQLERRTEXT：ORA-12704: character set mismatch"},
  };
  for (const auto& c : cases) {
    SecurityDatabase db;
    if (c.drop != nullptr) db.Run(c.drop);
    const Outcome outcome = call("LOGIN", "", c.staff, "secret");
    EXPECT_EQ(outcome.result, 0) << c.name;
    EXPECT_THAT(outcome.message, AllOf(StartsWith(to_gbk("查询不成功！SQLCODE：" + c.code)),
                                       EndsWith("\r\n" + code_text("000140") + " ")))
        << c.name;
  }
}

TEST(Export, ConcurrentCallsAreServedOneAtATime) {
  SecurityDatabase db;
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &failures] {
      const std::string key = "thread" + std::to_string(t);
      for (int i = 0; i < 10; ++i) {
        const std::string password = text_whole("pw" + std::to_string(t) + "_" + std::to_string(i) + "_", 12);
        const Outcome stored = call("PassWorD", key, key, password);
        if (stored.result != 1) ADD_FAILURE() << stored.message;
        if (call("verify", key, key, "").text4 != password) ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(failures[t], 0) << t;
  EXPECT_EQ(row_count(db), "8");
}

}  // namespace
