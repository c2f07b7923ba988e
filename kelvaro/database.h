// The library's database layer: its only access to the database, one
// embedded-SQL unit whose operations run fixed statements through the
// runtime's one default connection (sql_runtime.h).
//
// The layer treats every text as opaque bytes: the export hands it texts
// that are already encrypted or digested. Its statements exchange values
// through static host variables (three character buffers of 500 bytes, one
// 32-bit integer), which every operation clears before it fills them and
// again when it is done, since they carry credentials. It reports through
// its results and through GBK texts that it writes into the caller's buffer
// of at least 500 bytes.
//
// Calling order: db_connect; when it gives 0, one of check_staff_login,
// store_password and fetch_password; db_commit after a successful
// store_password; db_release last. Not thread-safe: the export serialises
// its calls.
#pragma once

#include <cstddef>

namespace logon {

class settings;

// The size of each character host variable; input texts must be shorter.
inline constexpr std::size_t kHostTextSize = 500;

// Logs on with the account and through the service directory of `account`.
// 0 when the default connection is open, -1 when the log-on was refused.
// Writes no text.
int db_connect(const settings& account);

// Rolls back whatever is not committed and ends the connection. Always 0;
// harmless without a connection.
int db_release();

// Commits the connection's work. True when committed; false with
// "更新不成功！SQLCODE：%d|SQLERRTEXT：%s" (the COMMIT's code and message) in
// `message_buffer`, the work still uncommitted.
bool db_commit(char* message_buffer);

// True with "查询成功！" when at least one row of gyzd_rsgl_zgda_dlkl pairs
// the trimmed staff number with the trimmed digest text. False with
// "查询不成功！SQLCODE：0|SQLERRTEXT：找不到记录！" when none does, or with
// "查询不成功！SQLCODE：%d|SQLERRTEXT：%s" when the SELECT fails.
bool check_staff_login(const char* staff_number, const char* digest, char* message_buffer);

// Replaces the row of security020223 of the key pair (key1, key2) by one
// that holds `password_text` and the database's current date. True with
// "更新成功！", uncommitted. False with "更新不成功！SQLCODE：%d|SQLERRTEXT：%s"
// (the failing DELETE's or INSERT's code and message); the connection is
// then rolled back and ended, and the pair's earlier row is as it was.
bool store_password(const char* key1, const char* key2, const char* password_text,
                    char* message_buffer);

// True with the stored password text of the pair's row in `result_buffer`,
// exactly 500 bytes: the text, blanks up to 499 characters, a zero byte.
// False with "查询不成功！SQLCODE：%d|SQLERRTEXT：%s" for no row, two rows, a
// NULL password text or any other error.
bool fetch_password(const char* key1, const char* key2, char* result_buffer);

}  // namespace logon
