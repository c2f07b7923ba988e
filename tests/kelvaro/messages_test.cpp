#include "kelvaro/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kelvaro/gbk_text.h"

namespace {

using kelvaro_test::to_gbk;

TEST(Messages, EveryTextIsTheGbkFormOfItsWording) {
  namespace m = logon::messages;
  const struct {
    const char* constant;
    const char* wording;
  } texts[] = {
      {m::kModeUnknown, "应用程序错误【错误代码：000010】！"},
      {m::kArgumentRefused, "应用程序错误【错误代码：000020】！"},
      {m::kLogonFailed, "应用程序错误【错误代码：000040】！"},
      {m::kFetchFailed, "应用程序错误【错误代码：000120】！"},
      {m::kStoreFailed, "应用程序错误【错误代码：000130】！"},
      {m::kCheckFailed, "应用程序错误【错误代码：000140】！"},
      {m::kStoreFailedFormat, "%s\r\n应用程序错误【错误代码：000130】！ "},
      {m::kCheckFailedFormat, "%s\r\n应用程序错误【错误代码：000140】！ "},
      {m::kFetched, "取密码成功！"},
      {m::kStored, "设置密码成功！"},
      {m::kNotWhole, "密码或密钥加密后不能完整还原，未保存！"},
      {m::kFound, "查询成功！"},
      {m::kQueryFailedFormat, "查询不成功！SQLCODE：%d|SQLERRTEXT：%s"},
      {m::kNotFoundFormat, "查询不成功！SQLCODE：%d|SQLERRTEXT：找不到记录！"},
      {m::kUpdated, "更新成功！"},
      {m::kUpdateFailedFormat, "更新不成功！SQLCODE：%d|SQLERRTEXT：%s"},
      {m::kLengthRefused, "待解密字符长度必须为16的倍数！"},
  };
  for (const auto& t : texts) EXPECT_EQ(std::string(t.constant), to_gbk(t.wording)) << t.wording;
  EXPECT_EQ(std::string(m::kModeUnknown).size(), 34u);
}

}  // namespace
