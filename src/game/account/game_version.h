// The build number. A server admits only clients that have exactly its own.
#pragma once

#include <string>

namespace saltmere::GameVersion {

// The number shipped in "game_version.txt"; 0 when that is missing or damaged.
int Current();
// 123 is "1.23".
std::string Format(int version);
// "Sürüm 1.23".
std::string Text(int version = Current());

}  // namespace saltmere::GameVersion
