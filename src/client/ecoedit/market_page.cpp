/*
 * Edits what the market sells, in two kinds of row: built-in products, whose changes are kept as
 * overrides in ecoEdit.market, and custom products, which are full records in
 * ecoEdit.customProducts. Built-in rows read through TermsOf and write through SetTerms, which
 * drops an override that changes nothing. Removing a built-in product only hides it, while
 * removing a custom one erases its record. The add button opens a popup, drawn in DrawPopups, that
 * either unhides a built-in product or appends a custom one.
 */
#include "client/ecoedit/market_page.h"

#include "client/ecoedit/page_widgets.h"
#include "game/data/economy_rules.h"
#include "game/data/game_data.h"
#include "game/data/loot_text.h"
#include "game/data/market_db.h"
#include "game/data/ship_design_db.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr float PackX = 250;
constexpr float CurrencyX = 340;
constexpr float PriceX = 510;
constexpr float DefaultX = 650;
constexpr float RemoveX = 808;
constexpr float RowWidth = 912;
constexpr const char* CurrencyTitles[CurrencyCount] = {"Altın", "İnci", "Mercan", "Kurabiye Adam"};

// The lookup is dereferenced without a check, so the id must be that of a built-in product.
LootDB::MarketOv DefaultTerms(int id) {
  const MarketDB::Product& product = *MarketDB::MarketDefault(id);
  return {id, product.price, static_cast<int>(product.currency), false, product.packSize};
}

std::string DefaultText(const LootDB::MarketOv& shown) {
  const LootDB::MarketOv terms = DefaultTerms(shown.id);
  // The pack is left out only when both sizes are 1. With a default of 1 and a shown pack of 10
  // the text still begins with "1 adet", so that the difference can be seen.
  const std::string pack =
      terms.pack != 1 || shown.pack != 1 ? fmt::format("{} adet • ", N0(terms.pack)) : "";
  return pack +
         fmt::format("{} {}", N0(terms.price), ToLowerTurkish(CurrencyName(ClampCurrency(terms.currency))));
}

}  // namespace

// A stored pack of 0 stands for the built-in size and is replaced here, so callers see the real
// number.
LootDB::MarketOv MarketPricesPage::TermsOf(int id) const {
  LootDB::MarketOv terms = OverrideOr(ecoEdit.market, &LootDB::MarketOv::id, DefaultTerms(id));
  if (terms.pack <= 0) terms.pack = DefaultTerms(id).pack;
  return terms;
}

// A pack equal to the built-in one is stored as 0, and this must come before the test below, where
// any pack other than 0 counts as a change. With a built-in pack of 10, terms of pack 10 at the
// built-in price and currency, not hidden, leave no override at all.
void MarketPricesPage::SetTerms(LootDB::MarketOv terms) {
  const LootDB::MarketOv builtIn = DefaultTerms(terms.id);
  if (terms.pack == builtIn.pack) terms.pack = 0;
  StoreOverride(
      ecoEdit.market, &LootDB::MarketOv::id, terms,
      terms.hidden || terms.pack != 0 || terms.price != builtIn.price || terms.currency != builtIn.currency);
  editor.ecoDirty = true;
}

// Only the flag changes, so an edited price, pack or currency survives removal and returns when
// the product is added back.
void MarketPricesPage::EcoSetBaseHidden(int id, bool hidden) {
  LootDB::MarketOv terms = TermsOf(id);
  terms.hidden = hidden;
  SetTerms(terms);
}

// The default index of -1 matches no custom product, so every one is compared. A built-in product
// counts only while it is not hidden.
bool MarketPricesPage::EcoSoldElsewhere(LootType type, int item, int index) const {
  for (int i = 0; i < Count(ecoEdit.customProducts); ++i) {
    const LootDB::CustomProduct& other = ecoEdit.customProducts[i];
    if (i != index && other.type == type && other.item == item) return true;
  }
  const MarketDB::Product* builtIn = LootDB::BaseProductFor(data, type, item);
  return builtIn && !EcoBaseHidden(builtIn->id);
}

void MarketPricesPage::DrawPage(const Rect& area) {
  const float top = AdminColumn(area, "Market: satıştaki ürünler, fiyat ve para birimi");
  const Rect content = area.Inset(12, 0);
  const EcoLine bar{{content.x, top, content.width, 26}};
  EcoSearchRow(bar.Cell(0, 260), ecoMarketSearch);
  // Kept in a member because the popup, drawn later, hangs below this button and needs its place.
  ecoAddBtn = bar.Field(270, 170, 28);
  if (AdminButton(ecoAddBtn, "+ Ürün Ekle  ▾", GreenLook)) {
    ecoAddOpen = !ecoAddOpen;
    addPicker.Reset();
  }
  bar.Hint(
      450,
      "Paket = 1 pakette kaç adet. Aynı eşyayı + Ürün Ekle ile tekrar ekleyip başka para birimi / paketle satabilirsin. Kaldırılan ürün + Ürün Ekle'den geri eklenir.",
      11, 0.55f);
  // The headers lie outside the list, so they are moved by its sideways scroll to stay above their
  // columns.
  EcoHeaders({content.x - ecoMarketScroll.x, top + 34}, {{"Ürün", 0},
                                                         {"Paket", PackX},
                                                         {"Para birimi", CurrencyX},
                                                         {"Fiyat (1 paket)", PriceX},
                                                         {"Varsayılan", DefaultX}});
  DrawProducts(EcoRest(content, top + 56));
}

void MarketPricesPage::DrawProducts(const Rect& area) {
  std::vector<const MarketDB::Product*> builtIns;
  for (const MarketDB::Product& product : data.BaseProducts()) {
    if (!EcoBaseHidden(product.id) && AdminMatches(product.name, ecoMarketSearch))
      builtIns.push_back(&product);
  }
  // Indexes rather than pointers, since DrawCustom builds its field ids from them and the erase
  // below needs one.
  std::vector<int> customs;
  for (int i = 0; i < Count(ecoEdit.customProducts); ++i) {
    const LootDB::CustomProduct& custom = ecoEdit.customProducts[i];
    if (AdminMatches(LootDB::ItemName(data, custom.type, custom.item), ecoMarketSearch)) customs.push_back(i);
  }

  const EcoList list("eco_mk", area, ecoMarketScroll,
                     {.rows = Count(builtIns) + Count(customs), .minWidth = RowWidth});
  list.NoteIfEmpty("Markette ürün yok. + Ürün Ekle'den ekle.");
  int line = 0;
  for (const MarketDB::Product* product : builtIns) DrawBuiltIn(list.Row(line++), *product);
  // The erase waits until the loop is over: erasing index 1 at once would turn 2 into 1, and the
  // indexes still to be drawn would name the wrong products.
  int removed = -1;
  for (const int index : customs) {
    const EcoLine row = list.Row(line++);
    DrawCustom(row, index);
    if (editor.RemoveButton(row.Field(RemoveX, 100), "Kaldır", RedLook)) removed = index;
  }
  if (removed >= 0) ecoEdit.customProducts.erase(ecoEdit.customProducts.begin() + removed);
}

// Clamping affects only the title shown; the stored value changes only on a step, which wraps
// around, so one step back from the first currency gives the last. Returns whether there was a
// step.
bool MarketPricesPage::CurrencyCycler(const EcoLine& row, int& currency) {
  const int step =
      editor.EcoCycler(row.Field(CurrencyX, 160), CurrencyTitles[Clamp(currency, 0, CurrencyCount - 1)]);
  if (step != 0) currency = CycleIndex(currency, step, CurrencyCount);
  return step != 0;
}

void MarketPricesPage::DrawBuiltIn(const EcoLine& row, const MarketDB::Product& product) {
  LootDB::MarketOv terms = TermsOf(product.id);
  row.Label(8, product.name);
  bool changed = false;
  if (MarketDB::PackEditable(product)) {
    changed =
        editor.EcoInt(row.Field(PackX, 80), fmt::format("eco_mpk{}", product.id), terms.pack, EcoLimit::Pack);
  } else {
    row.Hint(PackX, N0(terms.pack), 12, 0.7f);
  }
  // The operator |= does not short-circuit, so the controls after a changed one are still drawn.
  changed |= CurrencyCycler(row, terms.currency);
  changed |= editor.EcoInt(row.Field(PriceX, 120), fmt::format("eco_mp{}", product.id), terms.price,
                           EcoLimit::Amount);
  if (changed) SetTerms(terms);
  row.Hint(DefaultX, DefaultText(terms));
  // This follows SetTerms because EcoSetBaseHidden reads the terms again and would otherwise miss
  // an edit made in this draw.
  if (editor.RemoveButton(row.Field(RemoveX, 100), "Kaldır", RedLook)) EcoSetBaseHidden(product.id, true);
}

void MarketPricesPage::DrawCustom(const EcoLine& row, int index) {
  // A reference into the list: the controls below write to the record itself, with no override to
  // store.
  LootDB::CustomProduct& custom = ecoEdit.customProducts[index];
  row.Label(8, LootDB::ItemName(data, custom.type, custom.item), 13, {0.75f, 0.95f, 1, 1});
  if (custom.type == LootType::Design) {
    row.Hint(PackX, "1", 12, 0.7f);
  } else {
    editor.EcoInt(row.Field(PackX, 80), fmt::format("eco_cpk{}", index), custom.pack, EcoLimit::Pack);
  }
  CurrencyCycler(row, custom.currency);
  editor.EcoInt(row.Field(PriceX, 120), fmt::format("eco_cpp{}", index), custom.price, EcoLimit::Amount);
  // The warning takes the place of the note on where else the item is sold.
  if (custom.price < 1) return row.Label(DefaultX, "Fiyat 0 = bedava!", 11, {1, 0.5f, 0.4f, 1});
  row.Label(DefaultX,
            EcoSoldElsewhere(custom.type, custom.item, index) ? "Ek ürün (ayrı satış)" : "Sonradan eklendi",
            11, {0.6f, 0.9f, 1, 0.7f});
}

void MarketPricesPage::DrawPopups() {
  if (ecoAddOpen) DrawEcoAddPicker();
}

// The popup shows one list made of two: hidden built-in products first, then the sellable
// catalogue. Both parts must be filled in the same order as the entries, because the picked index
// is split by the number of hidden products: with 2 hidden, pick 1 unhides the second and pick 5
// adds items[3].
void MarketPricesPage::DrawEcoAddPicker() {
  std::vector<ItemPopup::Entry> entries;
  std::vector<int> hiddenIds;
  for (const MarketDB::Product& product : data.BaseProducts()) {
    if (!EcoBaseHidden(product.id) || !addPicker.Matches(product.name)) continue;
    hiddenIds.push_back(product.id);
    entries.push_back({product.name, "kaldırılmış ürün"});
  }
  std::vector<const LootDB::Item*> items;
  for (const LootDB::Item& item : data.Catalog()) {
    const std::string group = LootDB::TypeName(item.type);
    const bool ownedByAll = item.type == LootType::Design && item.id == ShipDesignDB::StarterDesign;
    if (!LootDB::CanSell(item.type) || ownedByAll) continue;
    // A search may match the item's name or that of its type, so typing a type lists all of its
    // sellable items.
    if (!addPicker.Matches(item.name) && !addPicker.Matches(group)) continue;
    items.push_back(&item);
    entries.push_back({item.name, EcoSoldElsewhere(item.type, item.id) ? group + " • markette var" : group});
  }

  // Height follows the number of entries, with room for at least one row, up to 420.
  Rect r{ecoAddBtn.x, ecoAddBtn.Bottom() + 2, 440,
         std::min(ItemPopup::RowPitch * std::max(1, Count(entries)) + 44, 420.0f)};
  // Near the bottom of the window the popup shrinks instead of moving, but not below 120.
  if (r.Bottom() > UiScale::H() - 10) r.height = std::max(120.0f, UiScale::H() - 10 - r.y);
  const auto [picked, closed] = addPicker.Draw("eco_add", r, ecoAddBtn, entries);
  ecoAddOpen = !closed;
  if (!picked) return;
  if (*picked < Count(hiddenIds)) return EcoSetBaseHidden(hiddenIds[*picked], false);
  AddProduct(*items[*picked - Count(hiddenIds)]);
}

// Nothing is checked for duplicates, so one item can be sold on several terms. The pack starts at
// the built-in size, or at 1 if there is no built-in product or its size is lower; the fields not
// listed keep their defaults.
void MarketPricesPage::AddProduct(const LootDB::Item& item) {
  const MarketDB::Product* builtIn = LootDB::BaseProductFor(data, item.type, item.id);
  ecoEdit.customProducts.push_back({item.type, item.id, builtIn ? std::max(1, builtIn->packSize) : 1});
  editor.ecoDirty = true;
}

}  // namespace saltmere
