/*
 * Applies economy documents to a GameData and checks what the game then sees: prices, damage,
 * cannon and tower figures, names, coupons, events, autopilot targets and toasts. A document
 * replaces the one before it, so built-in values return once an override is gone. Tests also feed
 * it duplicates, unknown ids and values out of range, to pin down which entry wins and what is
 * clamped or dropped. The sanitizing functions, which clean lists before they are used, are called
 * directly.
 */
#include <gmock/gmock.h>

#include "game/data/ap_events.h"
#include "game/data/cannon_db.h"
#include "game/data/economy_rules.h"
#include "game/data/game_data.h"
#include "game/data/game_names.h"
#include "game/data/market_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/quest_db.h"
#include "game/data/toast_style.h"
#include "game/data/tower_stats.h"

namespace saltmere {
namespace {

using namespace LootDB;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::StartsWith;

class Overrides : public testing::Test {
 protected:
  // The value call throws when the JSON cannot be read, so a typing error in a test fails it
  // instead of applying an empty document.
  void Apply(std::string_view json) { data.Apply(DocumentFromJson(json).value()); }
  std::tuple<int, int, Currency> Offer(int id) const {
    const MarketDB::Product& product = *data.FindProduct(id);
    return {product.packSize, product.price, product.currency};
  }

  GameData data;
};

TEST_F(Overrides, PricesAndDamageFollowTheDocumentAndComeBackWithoutIt) {
  std::vector<int> heard;
  // The listener reads the price itself, which proves that the signal comes after the new values
  // are in place.
  data.applied.Connect([&] { heard.push_back(data.FindProduct(1)->price); });

  // The first entry for an id wins, so product 1 costs 7 and not 8. For product 50 the price of -5
  // becomes 0, currency 7 becomes the last one, and the pack stays at 1. Id 1000 names no product,
  // so hiding it has no effect.
  Apply(R"({"market":[{"id":1,"price":7,"currency":1,"pack":500,"hidden":true},{"id":1,"price":8},
                      {"id":50,"price":-5,"currency":7,"pack":5},{"id":1000,"hidden":true}],
            "ammoStats":[{"ammo":3,"damage":1200},{"ammo":0,"damage":0},{"ammo":6,"damage":9}]})");
  EXPECT_THAT(Offer(1), FieldsAre(500, 7, Currency::Coral));
  EXPECT_THAT(Offer(50), FieldsAre(1, 0, Currency::Cookie));
  EXPECT_TRUE(data.ProductHidden(1));
  EXPECT_FALSE(data.ProductHidden(1000));
  EXPECT_EQ(MarketDB::MarketDefault(1)->price, 1000);
  EXPECT_EQ(data.AmmoDamageText(HollowCannon), "Gülle başı 1.200 hasar");
  EXPECT_EQ(data.AmmoDamage(Harpoon1), 150);
  EXPECT_EQ(data.AmmoDamage(StockArmor), 0);

  Apply("{}");
  EXPECT_THAT(Offer(1), FieldsAre(100, 1000, Currency::Gold));
  EXPECT_FALSE(data.ProductHidden(1));
  EXPECT_EQ(data.AmmoDamageText(HollowCannon), "Gülle başı 50 hasar");
  EXPECT_THAT(heard, ElementsAre(7, 1000));
}

TEST_F(Overrides, ACustomProductThatCannotBeMadeStillKeepsItsPosition) {
  // A custom product's id is 1000 plus its position in the list, counting null and entries that
  // cannot be made. If those were removed, later products would change their ids and a client
  // would buy the wrong thing. Here 1000 to 1002 give no product and 1003 to 1006 do.
  Apply(
      R"({"customProducts":[null,{"type":6,"item":99},{"type":1},{"type":6,"item":11,"pack":0,"currency":-2},
            {"type":6,"item":1},{"type":6,"item":12},{"type":9,"item":2,"pack":50,"price":9,"currency":9}]})");
  EXPECT_EQ(data.Products().size(), data.BaseProducts().size() + 4);
  EXPECT_EQ(data.FindProduct(1001), nullptr);
  EXPECT_THAT(Offer(1003), FieldsAre(1, 0, Currency::Gold));
  EXPECT_EQ(data.FindProduct(1003)->category, MarketDB::Category::Cannonballs);
  EXPECT_EQ(data.FindProduct(1004)->category, MarketDB::Category::Harpoons);
  EXPECT_EQ(data.FindProduct(1005)->category, MarketDB::Category::Items);
  // A pack of 50 is cut to 1 for a design, and currency 9 becomes the last one.
  EXPECT_THAT(Offer(1006), FieldsAre(1, 9, Currency::Cookie));
  EXPECT_EQ(data.FindProduct(1006)->name, "Uçan Hollandalı tasarımı");

  EXPECT_EQ(BaseProductFor(data, LootType::Sail, 1)->id, 41);
  // Only built-in products are searched: custom product 1006 sells this very design and is not
  // found.
  EXPECT_EQ(BaseProductFor(data, LootType::Design, 2), nullptr);
  EXPECT_EQ(BaseProductFor(data, LootType::Ep, 0), nullptr);
}

TEST_F(Overrides, CannonsAndTowersKeepWhatIsNotOverridden) {
  // Zero is a real value for dmg and hit, but for range it means no override, so the 40 stays. A
  // hit of 150 percent is limited to 1.
  Apply(R"({"cannonStats":[{"idx":0,"dmg":0,"hit":150,"range":0},{"idx":1,"hit":0,"reload":1}],
            "specials":[{"cannon":0,"ammo":11,"percent":50}],
            "towerStats":[{"level":2,"damage":2500},{"level":2,"hp":1},{"level":5,"reload":9}]})");
  EXPECT_EQ(data.Cannon(0).damageBonus, 0);
  EXPECT_EQ(data.Cannon(0).hitChance, 1);
  EXPECT_EQ(data.Cannon(0).range, 40);
  // The special for cannon 0 is ignored here, because the document does not set specialsCustom.
  EXPECT_EQ(data.Cannon(0).iceBonus, 0);
  EXPECT_FLOAT_EQ(data.Cannon(1).damageBonus, 0.14f);
  EXPECT_EQ(data.Cannon(1).hitChance, 0);
  EXPECT_EQ(data.Cannon(1).reload, 1);
  // The first entry for a level wins whole: the second one's hp of 1 is not merged in.
  EXPECT_EQ(TowerDB::Hp(data, 2), 90000);
  EXPECT_EQ(TowerDB::Damage(data, 2), 2500);
  // Levels outside the table use the nearest one, so level 9 gets the reload set for level 5.
  EXPECT_EQ(TowerDB::Interval(data, 9), 9);
  EXPECT_EQ(TowerDB::Range(data, -3), 40);
}

TEST_F(Overrides, CustomSpecialsReplaceTheBuiltInOneAndAddUp) {
  Apply(R"({"specialsCustom":true,"specials":[{"cannon":0,"ammo":11,"percent":50},
            {"cannon":0,"ammo":11,"percent":25},{"cannon":10,"ammo":3,"percent":5},{"cannon":1,"ammo":3}]})");
  EXPECT_EQ(data.Specials().size(), 2u);
  // Two specials for the same cannon and ammo add up: 50 + 25 percent gives 0.75. The built-in
  // bonus is gone, as the next check shows.
  EXPECT_EQ(data.Cannon(0).iceBonus, 0.75f);
  EXPECT_EQ(data.Cannon(CannonDB::IceBreakerCannon).iceBonus, 0);
}

TEST_F(Overrides, AnEventsDamageRuleGoesBeforeItsKinds) {
  EXPECT_EQ(DamageMul(data, "npc:47", IceCannon), 2);
  EXPECT_EQ(DamageMul(data, "npc:47", SnowCannon), 1);
  Apply(
      R"({"damageMods":[{"target":"npc:47","ammo":11,"percent":100},{"target":"ev:a","ammo":11,"percent":50},
                          {"target":"player","ammo":3,"percent":-150},{"ammo":3,"percent":50}]})");
  // The event's rule replaces that of its kind and is not multiplied with it: 50 percent gives
  // 1.5, not 3. Event b has no rule of its own and falls back to its kind's 2.
  EXPECT_EQ(DamageMulFor(data, "a", "npc:47", IceCannon), 1.5f);
  EXPECT_EQ(DamageMulFor(data, "b", "npc:47", IceCannon), 2);
  // A percent of -150 would give a factor of -0.5, which is held at 0 so that a hit cannot heal.
  EXPECT_EQ(DamageMul(data, "player", HollowCannon), 0);
  // A rule without a target applies to nobody, not even to an empty key.
  EXPECT_EQ(DamageMulFor(data, "", "", HollowCannon), 1);
}

TEST_F(Overrides, AListThatIsPresentAndEmptyHasNoBuiltInRules) {
  EXPECT_TRUE(IsAdmiralKind(data, 22));
  // A list that is left out means the built-in rules, while an empty one means no rules at all.
  // Lottery winners differ: an unusable list such as 3,3 falls back to the built-in numbers.
  Apply(R"({"admirals":[],"damageMods":[],"apEvents":[],"lotteryWinners":[3,3]})");
  EXPECT_FALSE(IsAdmiralKind(data, 22));
  EXPECT_EQ(DamageMul(data, "npc:47", IceCannon), 1);
  EXPECT_TRUE(ApKeysOf(data, ApCatPickup).empty());
  EXPECT_THAT(LotteryWinners(data.Current()), ElementsAre(1, 2, 5));
  EXPECT_THAT(LotteryWinners({.lotteryWinners = {0, 7, 9}}), ElementsAre(0, 7, 9));
}

TEST_F(Overrides, ARenamedNpcIsShownAnewButStillMatchedByItsOwnName) {
  // For names the last entry of a key wins, unlike prices, and the spaces around it are trimmed.
  Apply(R"({"names":[{"key":"npc:2","name":"Eski"},{"key":"npc:2","name":" Kara Mike "}]})");
  const QuestDB::Quest& exam = *data.FindQuest(21);
  EXPECT_EQ(exam.ObjectiveText(data), "3 x Kara Mike batır");
  EXPECT_THAT(exam.story, StartsWith("Kara Mike'ın adı"));
  // The target keeps the kind's own name, because quests are matched by it; a renamed one would
  // never be met.
  EXPECT_EQ(exam.target, NpcKindName(KindCalico));
}

TEST_F(Overrides, NamesAreReplacedAsWholeWordsAndOnce) {
  Apply(
      R"({"names":[{"key":"npc:6","name":"Bir"},{"key":"mon:2","name":"Yılan"},{"key":"npc:4","name":"Kara Rackham"}]})");
  // Gemi 1 must not match inside Gemi 10. An apostrophe ends a word, so a Turkish suffix stays on
  // the new name, but ç and ş count as letters and protect Serenaç and şSerena.
  EXPECT_EQ(data.ReplaceIn("Gemi 1, Gemi 10, Serena'yı Serenaç şSerena Serena"),
            "Bir, Gemi 10, Yılan'yı Serenaç şSerena Yılan");
  EXPECT_THAT(data.Sources(), testing::Contains(FieldsAre("npc:4", "NPC: Kara Rackham", testing::_)));
}

TEST_F(Overrides, ARenamedThingRenamesWhatSellsAndListsIt) {
  // Renaming cannon 1 must reach both the built-in product that sells it and the custom one. A
  // blank name leaves the sail's own, and cannon 12 does not exist.
  Apply(
      R"({"names":[{"key":"stock:11","name":"Dolu"},{"key":"stock:7","name":"Toz"},{"key":"cannon:1","name":"Ağa"},
                     {"key":"cannon:12","name":"Yok"},{"key":"crew:0","name":"Şahin"},{"key":"sail:0","name":" "}],
            "customProducts":[{"type":7,"item":1}]})");
  EXPECT_EQ(data.AmmoName(IceCannon), "Dolu");
  EXPECT_EQ(data.ItemName(ItemPowder), "Toz");
  EXPECT_EQ(data.SailName(0), "Çapulcu Yelkeni");
  const std::pair<int, const char*> products[] = {{12, "Dolu"},
                                                  {21, "II. Seviye Ağa"},
                                                  {1000, "II. Seviye Ağa"},
                                                  {20, "I. Seviye Derebeyi"},
                                                  {70, "Şahin"}};
  for (const auto& [id, name] : products) EXPECT_EQ(data.FindProduct(id)->name, name);
  EXPECT_THAT(data.Catalog(), testing::Contains(FieldsAre(LootType::Stock, IceCannon, "Dolu")));

  Apply("{}");
  EXPECT_EQ(data.FindProduct(12)->name, "Buz Güllesi");
}

TEST(Names, SanitizingKeepsOnlyCleanNamesOfThingsThatExist) {
  // The blank entry for stock:1 uses up its key, so the later name for it is dropped too. Angle
  // brackets and control characters are removed before trimming, and names are cut at 40
  // characters.
  const std::vector<NameOv> sent{{"stock:0", " < Ok>\t"}, {"stock:1", " "},
                                 {"stock:1", "Geç"},      {"stock:7", "Barut"},
                                 {"cannon:12", "Yok"},    {"npc:-1", "Yok"},
                                 {"Npc:1", "Yok"},        {"mon:x", "Yok"},
                                 {"sail:0", "<\x01>"},    {"mon:16", std::string(45, 'a')}};
  EXPECT_THAT(GameNames::Sanitize(sent),
              ElementsAre(FieldsAre("stock:0", "Ok"), FieldsAre("mon:16", std::string(40, 'a'))));
  EXPECT_THAT(GameNames::Entries(GameNames::Cannon)[1], FieldsAre("cannon:1", "Derebeyi Topu (Seviye II)"));
  EXPECT_TRUE(GameNames::Entries(7).empty());
}

TEST_F(Overrides, CouponCodesAreNormalisedAndFoundInEitherCase) {
  EXPECT_EQ(NormalizeCoupon("  yaz-1_i "), "YAZ-1_I");
  for (const char* bad : {"AB", "ABCDEFGHIJKLMNOPQRSTUVWXY", "A B", "A.B", "ÇAY", "ılık"}) {
    EXPECT_FALSE(NormalizeCoupon(bad)) << bad;
  }
  Apply(R"({"coupons":[{"code":"YAZ-1"}]})");
  EXPECT_NE(FindCoupon(data, "yaz-1"), nullptr);
}

TEST_F(Overrides, AnEventWithoutANameGoesByWhatItLooksLike) {
  // A name of its own goes first. A monster then goes by its kind even if it has a design, a ship
  // by its design, and a ship whose design does not exist by its kind.
  Apply(R"({"eventNpcs":[{"id":"a","name":" Dev "},{"id":"b","target":1,"kind":15,"design":19},
                         {"id":"c","design":19},{"id":"d","kind":5,"design":99},{"id":""}]})");
  const std::pair<const char*, const char*> names[] = {
      {"a", "Dev"},        {"b", "Kızıl Ejder"},         {"c", "Frost Bite"},
      {"d", "Siyah İnci"}, {"A", "(silinmiş etkinlik)"}, {"", "(silinmiş etkinlik)"}};
  // An id that finds no event still gets a text, so callers can pass the result of FindEvent on
  // unchecked.
  for (const auto& [id, name] : names) EXPECT_EQ(EventName(data, FindEvent(data, id)), name);
}

TEST_F(Overrides, AutopilotTargetsFallIntoTheirRows) {
  EXPECT_THAT(ApKeysOf(data, ApCatPickup), ElementsAre("2:4", "2:3"));
  EXPECT_THAT(ApKeysOf(data, ApCatChest), ElementsAre("2:5"));
  // An event goes to the row of what it targets, so d counts as a monster. One that no longer
  // exists lands in the NPC row, and an unknown monster keeps its place but is named with a
  // question mark.
  Apply(R"({"eventNpcs":[{"id":"d","target":1,"kind":15}],
            "apEvents":[{"type":3,"ev":"d"},{"type":3,"ev":"gone"},{"type":0,"id":47},{"type":1,"id":99}]})");
  EXPECT_THAT(ApKeysOf(data, ApCatMonster), ElementsAre("ev:d", "1:99"));
  EXPECT_THAT(ApKeysOf(data, ApCatNpc), ElementsAre("ev:gone", "0:47"));
  EXPECT_EQ(ApNameOfKey(data, "ev:d"), "Kızıl Ejder");
  EXPECT_EQ(ApNameOfKey(data, "1:99"), "?");
  EXPECT_EQ(ApNameOfKey(data, "2:4"), "?");
}

TEST(ApEvents, SanitizingKeepsEachExistingTargetOnceUpToTheLimit) {
  const std::vector<EventNpc> events{{.id = "a"}};
  // Fields that a type does not use are cleared before duplicates are compared, so the first two
  // become the same target and only one stays. The rest after the event a name things that do not
  // exist.
  std::vector<ApEvent> sent{
      {ApEvNpc, 1, "x"}, {ApEvNpc, 1}, {ApEvEvent, 7, "a"}, {ApEvEvent, 0, "gone"}, {ApEvPickup, 2},
      {ApEvMonster, 17}, {9}};
  EXPECT_THAT(SanitizeApEvents(sent, events), ElementsAre(ApEvent{ApEvNpc, 1}, ApEvent{ApEvEvent, 0, "a"}));

  // Adds far more valid targets than the list may hold, so that the limit is what cuts it.
  for (int id = 0; id < NpcKindCount; ++id) sent.insert(sent.end(), {{ApEvNpc, id}, {ApEvMonster, id}});
  EXPECT_EQ(Count(SanitizeApEvents(sent, events)), MaxApEvents);
}

TEST_F(Overrides, TheToastStyleIsLimitedAndAPreviewEndsByItself) {
  // A NaN is never equal to anything, so this comparison can hold only if y has gone back to its
  // default.
  EXPECT_EQ(SanitizeToast({.bgColor = -1, .bgAlpha = 250, .x = -3, .y = NAN}),
            (ToastCfg{.bgAlpha = 100, .x = 0}));

  Apply(R"({"toast":{"bgAlpha":10}})");
  ToastPreview preview;
  EXPECT_FALSE(preview.Active(0));
  preview.Show({.bgAlpha = 90}, 5);
  // A preview shown at 5 still counts at 7 and is over at 8, where the document's own style
  // returns without a call to end it.
  EXPECT_EQ(preview.Toast(data, 7).bgAlpha, 90);
  EXPECT_EQ(preview.Toast(data, 8).bgAlpha, 10);
}

}  // namespace
}  // namespace saltmere
