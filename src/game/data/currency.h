// The four currencies. Mind the shift: players know Coral as pearls ("inci") and Gem as coral ("mercan").
#pragma once

#include "platform/core/color.h"

namespace saltmere {

enum class Currency { Gold, Coral, Gem, Cookie };
inline constexpr int CurrencyCount = 4;
inline constexpr Currency Currencies[CurrencyCount]{Currency::Gold, Currency::Coral, Currency::Gem,
                                                    Currency::Cookie};

constexpr Currency ClampCurrency(int code) {
  return static_cast<Currency>(Clamp(code, 0, CurrencyCount - 1));
}

// A code that is no currency is shown as gold.
const char* CurrencyName(Currency currency);
// The picture is "UI/" + this key.
const char* CurrencyIcon(Currency currency);
Color CurrencyColor(Currency currency);

}  // namespace saltmere
