/*
 * Builds the program's settings from two sources and writes its help and version texts.
 * Environment variables or built-in defaults go in first and the arguments overwrite them, so an
 * option beats its variable. The print folder and the log-on settings come last, because their
 * defaults depend on the database finally chosen. Help, version and refused arguments return
 * before that last step, with both paths not yet filled in.
 */
#include "app/options.h"

#include <string.h>

#include <string_view>

#include "app/database_location.h"
#include "app/environment_setting.h"
#include "app/logon_settings.h"

#ifndef KESTROVA_VERSION
#error "the build gives the program's version"
#endif

namespace app {

namespace {

constexpr char kDefaultHospital[] = "Velmora";

// The options that take the next argument as their value.
constexpr std::string_view kValueOptions[] = {"--database", "--user", "--password", "--script"};

// The comparison is exact: "--user=7" matches no entry here, so ParseOptions refuses it as an
// unknown option instead of splitting it.
bool NeedsValue(std::string_view arg) {
  for (std::string_view option : kValueOptions) {
    if (arg == option) return true;
  }
  return false;
}

// Takes the option `arg`, one of kValueOptions, with its value into `options`.
void TakeValueOption(std::string_view arg, char* value, Options* options) {
  if (arg == "--database") {
    // The copy must come before the masking: the next call rewrites the argument's own characters,
    // while the stored URI still needs its real password.
    options->database = value;
    options->password_in_arguments = MaskPasswordInPlace(value);
  } else if (arg == "--user") {
    options->user = std::string(value);
  } else if (arg == "--password") {
    options->password = Secret(std::string(value));
    // Runs after the copy into Secret, since it zeroes the argument itself. explicit_bzero is used
    // because a plain memset whose result is not read again may be optimised away.
    explicit_bzero(value, strlen(value));
  } else if (arg == "--script") {
    options->script = std::filesystem::path(value);
  }
}

// The folder of the files that go with the database: the database file's
// own folder, or for a database on a server the program's data folder
// (nothing of a URI is a folder of this machine).
std::filesystem::path FolderBesideDatabase(const std::string& database, const ProgramPlaces& places) {
  // "/srv/care/hospital.db" gives "/srv/care". A bare "hospital.db" has an empty parent, so the
  // print folder becomes the relative path "prints" in the working directory.
  return IsServerLocation(database) ? places.data : std::filesystem::path(database).parent_path();
}

// The settings that follow from the database: the print folder and the
// log-on library's settings beside it, unless set.
void SettleBesideDatabase(const ProgramPlaces& places, Options* options) {
  const std::filesystem::path beside = FolderBesideDatabase(options->database, places);
  options->prints = EnvironmentSetting("KESTROVA_PRINTS").value_or((beside / "prints").string());
  if (std::optional<std::string> settings = EnvironmentSetting("KELVARO_SETTINGS")) {
    options->logon_settings = *settings;
    options->own_logon_settings = true;
  } else {
    options->logon_settings = beside / "kelvaro.settings";
  }
}

}  // namespace

Request ParseOptions(int argc, char** argv, const ProgramPlaces& places, Options* options,
                     std::string* fault) {
  options->database =
      EnvironmentSetting("KESTROVA_DATABASE").value_or((places.data / "hospital.db").string());
  options->datawindows = EnvironmentSetting("KESTROVA_DATAWINDOWS").value_or(places.datawindows.string());
  options->hospital = EnvironmentSetting("KESTROVA_HOSPITAL").value_or(kDefaultHospital);
  options->logon_user = EnvironmentSetting("KESTROVA_LOGON_USER").value_or(kLogonUser);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Returns at once, so "--help --bogus" gives the help, while "--bogus --help" is refused at
    // its first argument.
    if (arg == "--help") return Request::kHelp;
    if (arg == "--version") return Request::kVersion;
    if (arg == "--gui" || arg == "--terminal") {
      // With both options given, the later one wins; with neither, gui stays unset.
      options->gui = arg == "--gui";
    } else if (!NeedsValue(arg)) {
      *fault = (arg.starts_with("-") ? "未知的选项：" : "多余的参数：") + std::string(arg);
      return Request::kRefused;
    } else if (i + 1 >= argc) {
      *fault = "选项 " + std::string(arg) + " 缺少它的值";
      return Request::kRefused;
    } else {
      // The increment steps over the value so that the loop does not read it as an option. The
      // branch above has made sure that it exists. Its content is not examined: "--user --gui"
      // logs on as "--gui".
      TakeValueOption(arg, argv[++i], options);
    }
  }
  // Has to follow the loop: with KESTROVA_DATABASE=/a/x.db and "--database /b/y.db", the prints
  // belong in /b/prints, not /a/prints.
  SettleBesideDatabase(places, options);
  return Request::kRun;
}

std::string HelpText(const ProgramPlaces& places) {
  // Starting from a std::string makes each + a string concatenation. Neighbouring literals without
  // a + are joined by the compiler, so a default inserted between them needs a + on both sides.
  return std::string(kUsage) +
         "\n"
         "为一名工作人员登录（经登录库核对工号和密码），打开护理质量控制模块的主窗口。\n"
         "命令行上没有给出的工号和密码会询问；密码错误时再问，共三次。\n"
         "\n"
         "选项：\n"
         "  --database 文件   数据库文件或服务器上数据库的连接 URI，优先于 KESTROVA_DATABASE；\n"
         "                    文件没有时、服务器上的数据库没有表时建立，带演示数据\n"
         "  --user 工号       登录的工号\n"
         "  --password 密码   登录的密码；程序启动时本机其他用户能看到它，在共用的机器上请让程序询问\n"
         "  --script 文件     从文件逐行读取操作命令和登录的回答；没有它而标准输入不是终端时，\n"
         "                    从标准输入读取\n"
         "  --gui             在桌面窗口中工作\n"
         "  --terminal        在终端上工作；两者都没有时，有显示（DISPLAY 或 WAYLAND_DISPLAY）、\n"
         "                    没有 --script 并且标准输入是终端就在桌面窗口中工作，否则在终端上\n"
         "  --help            显示本说明后退出\n"
         "  --version         显示版本后退出\n"
         "\n"
         "环境变量（没有设置或为空时用默认值）：\n"
         "  KESTROVA_DATABASE     数据库文件，或 PostgreSQL 服务器上数据库的连接 URI\n"
         "                        （postgresql://用户@主机/数据库，或 postgresql:///数据库?host=套接字文件夹）\n"
         "                        （默认：" +
         (places.data / "hospital.db").string() +
         "）\n"
         "                        URI 的参数 statement_timeout=秒数 限定一条语句在服务器上的时间（默认 60 秒）\n"
         "  KESTROVA_DATAWINDOWS  数据窗口定义所在的文件夹（默认：" +
         places.datawindows.string() +
         "）\n"
         "  KESTROVA_HOSPITAL     列表上方显示的医院名称（默认：" + kDefaultHospital +
         "）\n"
         "  KESTROVA_PRINTS       打印输出的 PDF 文件所在的文件夹（默认：数据库旁边的 prints；\n"
         "                        服务器上的数据库：" + (places.data / "prints").string() + "）\n"
         "  KELVARO_SETTINGS      登录库的设置文件（默认：数据库旁边的 kelvaro.settings；服务器上的\n"
         "                        数据库：" + (places.data / "kelvaro.settings").string() + "；与新数据库一同生成）\n"
         "  KESTROVA_LOGON_USER   新数据库为登录库建立的账户的用户名；服务器上是它的数据库角色，\n"
         "                        整个集群共用，集群中的每个数据库可以各有自己的角色（默认：" + kLogonUser + "）\n"
         "  XDG_DATA_HOME, HOME   安装的程序没有指定数据库时，数据库放在 $XDG_DATA_HOME/kestrova，\n"
         "                        XDG_DATA_HOME 没有设置或不是绝对路径时放在 $HOME/.local/share/kestrova\n"
         "  DISPLAY, WAYLAND_DISPLAY  有其中之一时可以在桌面窗口中工作（见 --terminal）\n"
         "  服务器上的数据库另外读取 libpq 自己的环境变量（PGPASSFILE 等）。\n"
         "\n"
         "退出状态：0 会话结束；1 程序无法启动，或没有人登录；2 命令行无法理解、操作文件无法读取，\n"
         "或操作文件中有一行无法执行。\n";
}

std::string VersionText() { return std::string("kestrova ") + KESTROVA_VERSION + "\n"; }

}  // namespace app
