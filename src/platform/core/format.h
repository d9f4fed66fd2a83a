// Numbers as players read them, Turkish on every machine, and the formatting of texts around them.
#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <string>

namespace saltmere {

// With thousands separated: 1.000.000.
std::string N0(int64_t value);

// Halves round away from zero, as people do it. Fixed(16.35, 1) is "16,4"; Fixed(2.5, 0) is "3".
std::string Fixed(double value, int decimals);
// Without trailing zeros: Decimal(16.0, 2) is "16", Decimal(16.5, 2) is "16,5".
std::string Decimal(double value, int maxDecimals);

// A float counts with the seven digits that it holds: 0.35f is 0.35, not 0.3499999940.
std::string Fixed(float value, int decimals);
std::string Decimal(float value, int maxDecimals);

// A number of Fixed or Decimal with a decimal point, for files and for fields that are parsed again.
std::string Invariant(std::string number);

}  // namespace saltmere
