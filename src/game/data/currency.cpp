/*
 * Looks up the name, icon and colour of a currency in one table, through LookOf.
 */
#include "game/data/currency.h"

namespace saltmere {
namespace {

struct CurrencyLook {
  const char* name;
  const char* icon;
  Color color;
};

// The rows follow the order of the Currency enum, whose value is the index.
constexpr CurrencyLook Looks[CurrencyCount] = {
    {"altın", "coin", {1, 0.85f, 0.3f}},
    {"inci", "inci", {0.95f, 0.88f, 0.95f}},
    {"mercan", "mercan", {0.55f, 0.85f, 1}},
    {"kurabiye adam", "cookie", {0.95f, 0.65f, 0.35f}},
};

const CurrencyLook& LookOf(Currency currency) {
  const int code = static_cast<int>(currency);
  // A value cast from a bad code falls back to row 0, gold, instead of reading outside the table.
  return Looks[HasIndex(Looks, code) ? code : 0];
}

}  // namespace

const char* CurrencyName(Currency currency) { return LookOf(currency).name; }
const char* CurrencyIcon(Currency currency) { return LookOf(currency).icon; }
Color CurrencyColor(Currency currency) { return LookOf(currency).color; }

}  // namespace saltmere
