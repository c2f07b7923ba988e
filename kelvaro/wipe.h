// Overwriting memory that held a secret, in a way the compiler keeps.
#pragma once

#include <cstddef>
#include <string.h>

namespace logon {

// Sets `size` bytes at `data` to zero; never optimised away.
inline void wipe(void* data, std::size_t size) { explicit_bzero(data, size); }

}  // namespace logon
