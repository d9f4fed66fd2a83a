// Hashes, encodings and unpredictable bytes, from OpenSSL. Bytes are held in strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace saltmere {

// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);

// Lower case.
std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

// Takes the same time wherever the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

std::string SecureRandomBytes(int count);
uint64_t SecureRandomNumber();
// 32 lower-case hexadecimal digits.
std::string NewGuid();

}  // namespace saltmere
