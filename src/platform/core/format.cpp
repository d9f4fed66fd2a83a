/*
 * Turns numbers into Turkish text, with dots between thousands and a comma before the decimals.
 * The double form of Fixed does the rounding for Decimal and for floats, which are first brought
 * to seven digits.
 */
#include "platform/core/format.h"

#include <algorithm>
#include <cmath>

#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;

// A trip through text drops the binary noise beyond the given digits: 1.005 * 100 is
// 100.49999999999999, which reads back as 100.5, so Fixed(1.005, 2) gives "1,01".
double KeepDigits(double value, int digits) {
  return ParseDouble(fmt::format("{:.{}e}", value, digits - 1)).value_or(0);
}

std::string WithoutTrailingZeros(std::string number) {
  // Without a comma the zeros count: "100" must not become "1".
  if (!Contains(number, ",")) return number;
  number.erase(number.find_last_not_of('0') + 1);
  if (number.ends_with(',')) number.pop_back();
  return number;
}

}  // namespace

std::string N0(int64_t value) {
  std::string text = std::to_string(value);
  // The sign is no digit: counted as one, -100 would become "-.100".
  const size_t firstDigit = value < 0 ? 1 : 0;
  for (size_t end = text.size(); end > firstDigit + 3; end -= 3) text.insert(end - 3, 1, '.');
  return text;
}

std::string Fixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Adding zero turns -0 into 0.
  const double rounded = std::round(KeepDigits(value * scale, DoubleDigits)) / scale + 0.0;
  return Replace(fmt::format("{:.{}f}", rounded, decimals), ".", ",");
}

std::string Decimal(double value, int maxDecimals) { return WithoutTrailingZeros(Fixed(value, maxDecimals)); }

std::string Fixed(float value, int decimals) { return Fixed(KeepDigits(value, FloatDigits), decimals); }
std::string Decimal(float value, int maxDecimals) { return WithoutTrailingZeros(Fixed(value, maxDecimals)); }

std::string Invariant(std::string number) {
  std::replace(number.begin(), number.end(), ',', '.');
  return number;
}

}  // namespace saltmere
