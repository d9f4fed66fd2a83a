/*
 * Builds the game's catalogues out of one economy document and answers lookups against the result.
 * Apply replaces the whole State and then fills it step by step: specials and cannons, products,
 * quests, the item catalogue, the source list. Some steps read the results of earlier ones back
 * through the GameData that they are given, so their order matters. Lookups hand out references
 * and spans into that State, which the next Apply destroys.
 */
#include "game/data/game_data.h"

#include <algorithm>

#include "game/data/cannon_db.h"
#include "game/data/economy_rules.h"
#include "game/data/first_with.h"
#include "game/data/game_names.h"
#include "game/data/loot_tables.h"
#include "game/data/loot_text.h"
#include "game/data/market_db.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/quest_db.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

// The flag picks the list, not its size: a custom list that is empty means no specials at all, not
// the default ones. Rows for an unknown cannon or with 0 percent are dropped.
std::vector<CannonDB::Special> SpecialsOf(const LootDB::Data& document) {
  std::vector<CannonDB::Special> specials;
  for (const LootDB::SpecialFx& special :
       document.specialsCustom ? document.specials : LootDB::DefaultSpecials()) {
    if (!CannonDB::IsValid(special.cannon) || special.percent == 0) continue;
    specials.push_back({special.cannon, special.ammo, special.percent / 100});
  }
  return specials;
}

// Each value falls back by itself, so a row may tune one thing and leave the rest. For damage and
// hit chance 0 is a real value and a negative one means not set; range and reload must be above 0
// to count. A row with dmg -1, hit -1, range 0 and reload 5 changes nothing but the reload.
CannonDB::Cannon TunedCannon(const LootDB::Data& document, int index) {
  const LootDB::CannonStat builtIn = LootDB::DefaultCannon(index);
  const LootDB::CannonStat* found = FirstWith(document.cannonStats, &LootDB::CannonStat::idx, index);
  const LootDB::CannonStat& tuned = found ? *found : builtIn;

  CannonDB::Cannon cannon = CannonDB::BuiltIn()[index];
  cannon.damageBonus = (tuned.dmg >= 0 ? tuned.dmg : builtIn.dmg) / 100;
  // Hit is given in percent and kept within 0 to 1, so 150 ends as 1.
  cannon.hitChance = Clamp01((tuned.hit >= 0 ? tuned.hit : builtIn.hit) / 100);
  if (tuned.range > 0) cannon.range = tuned.range;
  if (tuned.reload > 0) cannon.reload = tuned.reload;
  return cannon;
}

// Price and currency are taken from the offer without a fallback, and a negative price becomes 0.
// The pack size changes only for a value above 0 on a product whose pack may be edited.
void Reprice(MarketDB::Product& product, const LootDB::MarketOv& offer) {
  product.price = std::max(offer.price, 0);
  product.currency = ClampCurrency(offer.currency);
  if (offer.pack > 0 && MarketDB::PackEditable(product)) product.packSize = offer.pack;
}

// Nothing is returned for a kind without a name category, and ApplyMarket then leaves the
// product's name alone.
std::optional<GameNames::Category> NameCategoryOf(MarketDB::Kind kind) {
  switch (kind) {
    case MarketDB::Kind::Stock: return GameNames::Stock;
    case MarketDB::Kind::Cannon: return GameNames::Cannon;
    case MarketDB::Kind::Sail: return GameNames::Sail;
    case MarketDB::Kind::Design: return GameNames::Design;
    case MarketDB::Kind::Crew: return GameNames::Crew;
    default: return std::nullopt;
  }
}

}  // namespace

struct GameData::State {
  explicit State(LootDB::Data applied) : document(std::move(applied)), names(document.names) {}

  void ApplyCombat(const GameData& data);
  void ApplyMarket(const GameData& data);
  void ApplyQuestTexts();
  const LootDB::MarketOv* OfferFor(int id) const {
    return FirstWith(document.market, &LootDB::MarketOv::id, id);
  }

  // Must stay declared before names: members are initialised in the order of declaration, and
  // names is built from this one.
  LootDB::Data document;
  GameNames names;
  std::vector<CannonDB::Special> specials;
  std::vector<CannonDB::Cannon> cannons;
  std::vector<MarketDB::Product> products;
  std::vector<QuestDB::Quest> quests;
  std::vector<LootDB::Item> catalog;
  std::vector<LootDB::Source> sources;
};

// Expects a fresh State, as the cannons are appended. The specials must be set before the loop,
// because SpecialBonus reads them through data, which has to own this State already.
void GameData::State::ApplyCombat(const GameData& data) {
  specials = SpecialsOf(document);
  for (int index = 0; index < CannonDB::Count; ++index) {
    CannonDB::Cannon& cannon = cannons.emplace_back(TunedCannon(document, index));
    cannon.name = names.Name(GameNames::Cannon, index);
    cannon.iceBonus = data.SpecialBonus(index, IceCannon);
  }
}

// Works on copies, so the built-in list stays as it is. Each built-in product is pushed, hidden or
// not, and before the custom ones, because BaseProducts cuts them off the front by their count.
void GameData::State::ApplyMarket(const GameData& data) {
  for (MarketDB::Product product : MarketDB::BuiltIn()) {
    if (const LootDB::MarketOv* offer = OfferFor(product.id)) Reprice(product, *offer);
    // A product keeps its own name until what it sells is renamed.
    const auto category = NameCategoryOf(product.kind);
    if (category && names.IsOverridden(*category, product.item)) {
      // A cannon goes by its full name, which is read from the cannons that ApplyCombat has made.
      product.name = category == GameNames::Cannon ? data.CannonFullName(product.item)
                                                   : names.Name(*category, product.item);
    }
    products.push_back(std::move(product));
  }
  // A row that makes no product is dropped but still uses up its index: if row 1 of 3 fails, the
  // others are made with 0 and 2.
  for (int index = 0; index < Count(document.customProducts); ++index) {
    if (auto made = LootDB::MakeProduct(data, document.customProducts[index], index))
      products.push_back(std::move(*made));
  }
}

void GameData::State::ApplyQuestTexts() {
  for (QuestDB::Quest quest : QuestDB::BuiltIn()) {
    quest.title = names.ReplaceIn(quest.title);
    quest.story = names.ReplaceIn(quest.story);
    quests.push_back(std::move(quest));
  }
}

// Applying an empty document at once means that the lookups never meet a null state.
GameData::GameData() { Apply({}); }

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
GameData::~GameData() = default;

// The State is put in place before it is filled, since the steps call back into this object. The
// document comes by value, so a caller may pass a copy of Current(), made before the old State
// goes. The signal comes last, when all lists are filled.
void GameData::Apply(LootDB::Data document) {
  state = std::make_unique<State>(std::move(document));
  // The cannons come first: products and loot are named after them.
  state->ApplyCombat(*this);
  state->ApplyMarket(*this);
  state->ApplyQuestTexts();
  state->catalog = LootDB::ListItems(*this);
  state->sources = LootDB::ListSources(*this);
  applied();
}

const LootDB::Data& GameData::Current() const { return state->document; }
// A change made through this reference does not rebuild the lists; only Apply does.
LootDB::Data& GameData::Document() { return state->document; }

const CannonDB::Cannon& GameData::Cannon(int cannon) const {
  return state->cannons[CannonDB::IsValid(cannon) ? cannon : 0];
}

std::span<const CannonDB::Cannon> GameData::Cannons() const { return state->cannons; }
std::span<const CannonDB::Special> GameData::Specials() const { return state->specials; }

// Several specials for the same pair add up: bonuses of 0.1 and 0.25 read as 0.35.
float GameData::SpecialBonus(int cannon, int ammo) const {
  float bonus = 0;
  for (const CannonDB::Special& special : state->specials) {
    if (special.cannon == cannon && special.ammo == ammo) bonus += special.bonus;
  }
  return bonus;
}

// A tuned damage of 0 or less counts as not set, so the default applies.
int GameData::AmmoDamage(int ammo) const {
  if (!IsAmmo(ammo)) return 0;
  const LootDB::AmmoStat* tuned = FirstWith(Current().ammoStats, &LootDB::AmmoStat::ammo, ammo);
  return tuned && tuned->damage > 0 ? tuned->damage : DefaultAmmoDamage(ammo);
}

std::string GameData::AmmoDamageText(int ammo) const {
  if (IsHarpoon(ammo)) return fmt::format("{} hasar", N0(AmmoDamage(ammo)));
  return IsCannon(ammo) ? fmt::format("Gülle başı {} hasar", N0(AmmoDamage(ammo))) : "";
}

std::span<const MarketDB::Product> GameData::Products() const { return state->products; }

std::span<const MarketDB::Product> GameData::BaseProducts() const {
  return Products().first(MarketDB::BuiltIn().size());
}

const MarketDB::Product* GameData::FindProduct(int id) const {
  return FirstWith(Products(), &MarketDB::Product::id, id);
}

// The offer's flag is not enough by itself: MarketDefault must hold for the id too. A product
// without an offer is not hidden.
bool GameData::ProductHidden(int id) const {
  const LootDB::MarketOv* offer = state->OfferFor(id);
  return offer && offer->hidden && MarketDB::MarketDefault(id);
}

std::span<const QuestDB::Quest> GameData::Quests() const { return state->quests; }
const QuestDB::Quest* GameData::FindQuest(int id) const {
  return FirstWith(Quests(), &QuestDB::Quest::id, id);
}

// The slot is checked first because Name would read a wrong one as the first slot. The fallback is
// static so that a reference to it can be returned.
const std::string& GameData::StockName(int slot) const {
  static const std::string Unknown = "?";
  return IsStock(slot) ? state->names.Name(GameNames::Stock, slot) : Unknown;
}

const std::string& GameData::ItemName(int item) const { return StockName(ItemStock(item)); }

const std::string& GameData::AmmoName(int ammo) const {
  static const std::string None;
  return IsAmmo(ammo) ? StockName(ammo) : None;
}

std::string GameData::CannonFullName(int cannon) const { return Cannon(cannon).FullName(); }
const std::string& GameData::SailName(int sail) const { return state->names.Name(GameNames::Sail, sail); }
const std::string& GameData::DesignName(int design) const {
  return state->names.Name(GameNames::Design, design);
}
const std::string& GameData::CrewName(int member) const { return state->names.Name(GameNames::Crew, member); }

std::string GameData::Disp(std::string_view name) const { return state->names.Disp(name); }
// Renames are looked up by built-in name, so that name is fetched first and then translated by
// Disp.
std::string GameData::NpcName(int kind) const { return Disp(NpcKindName(kind)); }
std::string GameData::MonsterName(int species) const { return Disp(MonsterDB::Get(species).name); }
std::string GameData::ReplaceIn(std::string_view text) const { return state->names.ReplaceIn(text); }

std::span<const LootDB::Item> GameData::Catalog() const { return state->catalog; }
std::span<const LootDB::Source> GameData::Sources() const { return state->sources; }

}  // namespace saltmere
