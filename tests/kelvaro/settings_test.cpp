/*
 * Writes small settings files into a temporary folder, loads them through logon::settings, and
 * compares the values read or the error given. The fixture owns the folder and gives each test a
 * fresh one, while write() replaces the one file in it before a load. Successful loads are
 * asserted before their values are read; refused ones are judged by a part of the error text, so
 * that the path or other wording around it may change.
 */
#include "kelvaro/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  SettingsFile() {
    // mkdtemp puts the real name over the X's in place, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/kelvaro_settings_XXXXXX";
    folder_ = mkdtemp(pattern);
    path_ = folder_ + "/kelvaro.settings";
  }
  ~SettingsFile() override { std::filesystem::remove_all(folder_); }

  // Binary mode keeps carriage returns and raw bytes as the test gives them. The stream closes on
  // return, so the content is on file before load opens it, and a second call truncates the first
  // content.
  void write(const std::string& content) {
    std::ofstream out(path_, std::ios::binary);
    out << content;
  }

  std::string folder_;
  std::string path_;
};

constexpr char kRequired[] = "password = ab12345678\nouter_key = abcdefghi1\nmiddle_key = abcdefghij\n";

TEST_F(SettingsFile, ReadsEverySettingAndKeepsTheDefaults) {
  write(std::string("# the library's account\n\n  ") + kRequired +
        "directory.security = security.db\r\n"
        "directory.other =  /data/other.db  \n");
  logon::settings s;
  std::string error;
  ASSERT_TRUE(s.load(path_, &error)) << error;
  EXPECT_EQ(s.user(), "kelvaro");
  EXPECT_EQ(s.service(), "security");
  EXPECT_EQ(s.password(), "ab12345678");
  EXPECT_EQ(s.outer_key(), "abcdefghi1");
  EXPECT_EQ(s.middle_key(), "abcdefghij");
  ASSERT_EQ(s.directory().size(), 2u);
  // A relative path is joined to the folder of the settings file, not to the working directory;
  // the absolute one below stays as written. The carriage return and the outer blanks are gone
  // from both.
  EXPECT_EQ(s.directory().at("security"), folder_ + "/security.db");
  EXPECT_EQ(s.directory().at("other"), "/data/other.db");
}

TEST_F(SettingsFile, AServerUriIsTakenAsItStands) {
  write(std::string(kRequired) +
        "directory.security = postgresql://kelvaro@db.ward.example/hospital?sslmode=require\n"
        "directory.other = postgres:///hospital?host=/run/postgresql\n");
  logon::settings s;
  std::string error;
  ASSERT_TRUE(s.load(path_, &error)) << error;
  EXPECT_EQ(s.directory().at("security"), "postgresql://kelvaro@db.ward.example/hospital?sslmode=require");
  EXPECT_EQ(s.directory().at("other"), "postgres:///hospital?host=/run/postgresql");
}

// The password belongs in the setting password alone; the error names
// neither the URI nor its password.
TEST_F(SettingsFile, AServerUriWithAPasswordIsRefused) {
  for (const char* uri : {"postgresql://kelvaro:s3cr%40t@db/hospital", "postgres:///hospital?host=/tmp&password=s3cr%40t",
                          "postgresql://kelvaro:s3cr%40t@/hospital?password=s3cr%40t"}) {
    write(std::string(kRequired) + "directory.security = " + uri + "\n");
    logon::settings s;
    std::string error;
    EXPECT_FALSE(s.load(path_, &error)) << uri;
    EXPECT_NE(error.find("服务器 URI 中含有密码；账号的密码请写在设置 password 中"), std::string::npos)
        << error;
    // "s3cr" is the part that the encoded s3cr%40t and the decoded s3cr@t have in common, so one
    // search finds a leak in either form.
    EXPECT_EQ(error.find("s3cr"), std::string::npos) << error;
  }
}

TEST_F(SettingsFile, GivenAccountReplacesTheDefaults) {
  write(std::string(kRequired) + "user = nurse\nservice = hospital\n");
  logon::settings s;
  std::string error;
  ASSERT_TRUE(s.load(path_, &error)) << error;
  EXPECT_EQ(s.user(), "nurse");
  EXPECT_EQ(s.service(), "hospital");
  EXPECT_TRUE(s.directory().empty());
}

TEST_F(SettingsFile, InvalidFilesAreRefusedWhole) {
  // The case with raw bytes passes its length, 7, because a zero byte inside the literal would
  // otherwise end the string early. The last case is 69 bytes over kMaxFileSize, and its excess is
  // one long comment line, so size is the one reason to refuse it.
  const struct {
    std::string content;
    std::string reason;
  } cases[] = {
      {"outer_key = abcdefghi1\nmiddle_key = abcdefghij\n", "缺少设置 password"},
      {"password = ab12345678\nmiddle_key = abcdefghij\n", "缺少设置 outer_key"},
      {"password = ab12345678\nouter_key = abcdefghi1\n", "缺少设置 middle_key"},
      {std::string(kRequired) + "password = other\n", "第 4 行：设置 password 写了两次"},
      {std::string(kRequired) + "colour = red\n", "第 4 行：没有设置 colour"},
      {std::string(kRequired) + "directory. = x.db\n", "第 4 行：没有设置 directory."},
      {std::string(kRequired) + "just words\n", "第 4 行：没有“=”"},
      {std::string(kRequired) + "user =\n", "第 4 行：设置 user 是空的"},
      {"\xEF\xBB\xBF" + std::string(kRequired), "第 1 行：以字节顺序标记（BOM）开头"},
      {std::string("\x8f\x01\xfe=\x00\x13\n", 7) + kRequired, "第 1 行：没有设置 \x8f\x01\xfe"},
      {std::string(kRequired) + std::string(logon::kMaxFileSize, '#'), "超过 64 KB，不是设置文件"},
  };
  for (const auto& c : cases) {
    write(c.content);
    logon::settings s;
    std::string error;
    EXPECT_FALSE(s.load(path_, &error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(SettingsFile, TheEnvironmentNamesTheFile) {
  write(kRequired);
  logon::settings named;
  std::string error;
  setenv(logon::kSettingsVariable, path_.c_str(), 1);
  EXPECT_TRUE(named.load_from_environment(&error)) << error;
  EXPECT_EQ(named.password(), "ab12345678");

  // The environment belongs to the whole process, so unsetting the variable also keeps it from the
  // tests that run later.
  unsetenv(logon::kSettingsVariable);
  logon::settings unnamed;
  EXPECT_FALSE(unnamed.load_from_environment(&error));
  EXPECT_NE(error.find("没有指定设置文件"), std::string::npos) << error;

  logon::settings missing;
  EXPECT_FALSE(missing.load(folder_ + "/absent.settings", &error));
  EXPECT_NE(error.find("不能读取"), std::string::npos) << error;

  // An endless file is read no further than a settings file can reach.
  logon::settings endless;
  EXPECT_FALSE(endless.load("/dev/zero", &error));
  EXPECT_NE(error.find("超过 64 KB"), std::string::npos) << error;
}

}  // namespace
