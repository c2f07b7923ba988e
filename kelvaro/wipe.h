// Overwriting memory that held a secret, in a way the compiler keeps.
#pragma once

#include <cstddef>
#include <string.h>

#include <string>

namespace logon {

// Sets `size` bytes at `data` to zero; never optimised away.
inline void wipe(void* data, std::size_t size) { explicit_bzero(data, size); }

// Overwrites the whole buffer of a string, its unused capacity included,
// and leaves it empty. Growing within the capacity never reallocates.
inline void wipe_string(std::string& text) {
  text.resize(text.capacity());
  wipe(text.data(), text.size());
  text.clear();
}

}  // namespace logon
