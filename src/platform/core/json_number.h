// How the JSON writer spells a number, for text that is put together around what it wrote.
#pragma once

#include <string>

namespace saltmere {

// The shortest text that reads back as the same number, with ".0" after a whole one; 0 for one not finite.
void AppendJsonNumber(std::string& text, double value);

}  // namespace saltmere
