// The export's work: the tests of its arguments, the log-on, the work of one
// mode and the end of the connection, with every result and message that the
// caller sees. kelvaro.h describes the call; export.cpp makes it the export.
#pragma once

namespace logon {

// One call of the export. Takes the process-wide lock for its whole length
// and throws nothing.
unsigned char run_call(const char* mode, const char* text2, const char* text3, char* text4,
                       char* message_buffer);

}  // namespace logon
