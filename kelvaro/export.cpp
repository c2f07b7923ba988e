#include "kelvaro/kelvaro.h"

#include "kelvaro/modes.h"

unsigned char KELVARO_CALL kelvaro(const char* mode, const char* text2, const char* text3,
                                   char* text4, char* message_buffer) {
  return logon::run_call(mode, text2, text3, text4, message_buffer);
}
