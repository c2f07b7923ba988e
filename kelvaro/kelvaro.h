// The log-on library's one export, as the host's log-on loads it by name
// ("kelvaro") from libkelvaro.so and calls it.
//
//   kelvaro("verify",   key1, key2, password_out, message)  hands out the
//       stored database password kept under the two key texts;
//   kelvaro("PassWorD", key1, key2, password, message)      stores a password
//       under the two key texts, replacing the one kept there before;
//   kelvaro("LOGIN",    any,  staff_number, staff_password, message) checks
//       a staff number and password against the staff log-in table.
//
// Every text is a zero-terminated GBK byte string; the input texts hold at
// most 99 bytes, `message` has room for 500 bytes and `password_out` for the
// password (at most 99 bytes as "PassWorD" stores it) and its zero byte. The
// result is 1 for success and 0 for failure, with the message written either
// way. Each call logs on to the database with the library's own account and
// ends its connection before it returns; calls are serialised.
#pragma once

#if defined(__i386__)
#define KELVARO_CALL __attribute__((stdcall))
#else
#define KELVARO_CALL
#endif

extern "C" {

typedef unsigned char(KELVARO_CALL* kelvaro_function)(const char* mode, const char* text2,
                                                      const char* text3, char* text4,
                                                      char* message_buffer);

__attribute__((visibility("default"))) unsigned char KELVARO_CALL kelvaro(
    const char* mode, const char* text2, const char* text3, char* text4, char* message_buffer);

}  // extern "C"
