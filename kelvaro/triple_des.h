// The password cipher: two-key triple DES built from three runs of the DES
// text cipher, as the library has always stored its credential rows.
//
// Encryption is stage 1 encrypt with the outer key, stage 2 decrypt with the
// middle key, stage 3 encrypt with the outer key. Between stages the text
// handed on is the decrypted bytes up to their first zero byte, which drops
// the zero fill of the last block. When the stage-2 bytes hold a zero byte
// of their own ("not whole"), that cut drops more than the fill: the result
// is then no standard triple DES of the text, and decryption gives back only
// the blocks before the block that held that zero byte. Stored rows depend
// on this behaviour, so it is kept; callers that must not lose data test the
// round trip themselves.
//
// No salt and no initial value: the same text under the same keys always
// gives the same hex text, which is how a stored key pair is found again.
#pragma once

#include <string>
#include <string_view>

namespace logon {

// The two key texts. Only their first 8 bytes take part in any result.
struct cipher_keys {
  std::string_view outer;   // stages 1 and 3
  std::string_view middle;  // stage 2
};

// Encrypts the bytes of `text` before its first zero byte into lowercase
// hex, 16 digits per block, at least one block. Texts of up to 4,088 bytes.
std::string triple_des_encrypt(std::string_view text, const cipher_keys& keys);

// Decrypts the characters of `text` before its first zero byte, as
// triple_des_encrypt wrote them (either case), into the plain bytes before
// the first zero byte of the last stage. Hex texts of up to 8,176
// characters. A text of another length yields a text made from the DES
// cipher's length message: callers that hand out the result check the
// length first.
std::string triple_des_decrypt(std::string_view text, const cipher_keys& keys);

}  // namespace logon
