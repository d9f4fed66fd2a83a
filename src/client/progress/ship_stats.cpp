/*
 * Turns the state of a ship into a table of labelled texts, most of them paired with a function
 * that lists how the number comes about. The table holds function pointers, so nothing is computed
 * until a panel asks for a value or a breakdown, and nothing is remembered between calls. A
 * breakdown tends to start with a base or with the fitted cannons, goes on with what changes the
 * figure and closes with a total. Totals are not added up from the lines above them but taken from
 * the game's own calculations, so a new effect there needs a line here as well.
 */
#include "client/progress/ship_stats.h"

#include "game/data/cannon_db.h"
#include "game/data/crew_db.h"
#include "game/data/game_data.h"
#include "game/data/sail_db.h"
#include "game/data/ship_design_db.h"
#include "game/progress/standing.h"
#include "game/ship/notices.h"
#include "game/ship/ship_combat.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

using Lines = std::vector<TipLine>;
using Ship = const ShipCombat&;

// Stands in for a value the ship does not have: the cannon figures without cannons, a rank
// position of 0, an empty name.
constexpr const char* Missing = "-";
constexpr const char* BaseShip = "Temel gemi";
constexpr const char* Sum = "Toplam";
constexpr const char* EagleActive = "Kartal Gözü (etkin)";
constexpr const char* RangeSetting = "Menzil ayarı (admin)";

// Takes a fraction, so 0.25 is shown as 25. The percent sign goes before the number, as Turkish
// writes it.
std::string BonusText(float bonus) { return "+%" + Decimal(bonus * 100, 1); }
std::string ChanceText(float chance) { return "%" + Fixed(chance * 100, 0); }
std::string RangeText(float range) { return Fixed(range, 1); }
std::string SecondsText(float seconds) { return Fixed(seconds, 2) + " sn"; }
std::string OutOf(int part, int whole) { return fmt::format("{} / {}", part, whole); }
std::string DesignText(Ship ship) { return "Tasarım: " + ship.data.DesignName(ship.designId); }
// The value is already built when this is called, so the cannon averages are asked for even on an
// unarmed ship; the check merely replaces the text.
std::string IfArmed(Ship ship, std::string value) { return ship.EquippedCannonCount() > 0 ? value : Missing; }

// A negative number brings its own minus sign, so the plus is added by hand for the others. Zero
// counts as a gain and is green.
TipLine Plus(float value, std::string text) {
  if (value < 0) return {Decimal(value, 1), std::move(text), TipLine::Red};
  return {"+" + Decimal(value, 1), std::move(text), TipLine::Green};
}

// For factors, where 1 is neutral: 0.9 is red, 1 and above are green.
TipLine Mul(float factor, std::string text) {
  return {"×" + Decimal(factor, 2), std::move(text), factor >= 1 ? TipLine::Green : TipLine::Red};
}

// 100 means unchanged and gets no line; 150 becomes the factor 1.5. Without the cast the integer
// division would make 1 of it.
void AddSetting(Lines& lines, int percent, const char* text) {
  if (percent != 100) lines.push_back(Mul(static_cast<float>(percent) / 100, text));
}

// The member pointer chooses which figure of a cannon is listed, so damage, hit chance, range and
// reload share one loop. The caller passes the average because it comes from the ship, not from
// these lines.
Lines CannonLines(Ship ship, float CannonDB::Cannon::*property, std::string (*format)(float), float average,
                  const char* averageLabel) {
  Lines lines;
  for (int cannon = 0; cannon < CannonDB::Count; ++cannon) {
    if (ship.ShipCannon(cannon) <= 0) continue;
    lines.push_back({format(ship.data.Cannon(cannon).*property),
                     fmt::format("{}  ({} adet)", ship.data.CannonFullName(cannon), ship.ShipCannon(cannon)),
                     TipLine::Green});
  }
  // An unarmed ship gets no average line. Callers may still append to the empty list, and one
  // returned empty shows no tip.
  if (lines.empty()) return lines;
  lines.push_back(
      {format(average),
       fmt::format("{}: adetlere göre ortalama ({} top)", averageLabel, ship.EquippedCannonCount()),
       TipLine::Total});
  return lines;
}

// The points from experience and the two factors are shown one by one, while the total comes from
// RankScore. The last line is the place in the ranking, not part of that sum, and has no number
// until the position is above 0.
Lines RankLines(Ship ship) {
  return {
      {N0(ship.xp / XpPerRankPoint), "Tecrübe / 100"},
      Mul(BpFactor(ship.achievementPoints), fmt::format("Başarı puanı ({} BP)", N0(ship.achievementPoints))),
      Mul(EpFactor(ship.elitePoints), fmt::format("Elit puan ({} EP)", N0(ship.elitePoints))),
      {N0(RankScore(ship)), "Rütbe puanı", TipLine::Total},
      {ship.rankPos > 0 ? N0(ship.rankPos) + "." : Missing,
       "Sıralamadaki yerin (rütbe sıraya göre verilir)"}};
}

// The design's share is the difference between the two numbers: a base of 10 and a total of 14
// give "+4". Whatever else might change the total would therefore be credited to the design as
// well.
Lines SlotLines(Ship ship, int base, int total, std::string totalText) {
  Lines lines{{std::to_string(base), BaseShip}};
  if (total != base) lines.push_back(Plus(static_cast<float>(total - base), DesignText(ship)));
  lines.push_back({std::to_string(total), std::move(totalText), TipLine::Total});
  return lines;
}

Lines CapacityLines(Ship ship) {
  return SlotLines(ship, ShipDesignDB::BaseCannonCapacity, ship.CannonCapacity(),
                   fmt::format("Toplam  •  takılı {} top", ship.EquippedCannonCount()));
}

Lines SailSlotLines(Ship ship) {
  return SlotLines(ship, ShipDesignDB::BaseSailSlots, ship.SailSlots(),
                   fmt::format("Toplam  •  takılı {} yelken", ship.EquippedSailCount()));
}

Lines DamageLines(Ship ship) {
  Lines lines = CannonLines(ship, &CannonDB::Cannon::damageBonus, BonusText, ship.CannonDamageBonus(),
                            "Ortalama hasar bonusu");
  // The 10 % here and in the next line is plain text, not read from a constant, so it has to be
  // changed by hand along with the rule it describes.
  if (ship.powderOn) lines.push_back({"+%10", "Barut (etkin, sadece gemilere)", TipLine::Green});
  if (ship.eagleOn) lines.push_back({"-%10", EagleActive, TipLine::Red});
  AddSetting(lines, ship.damagePercent, "Hasar ayarı (admin)");
  // A line without `val` is drawn as a faint note across the whole tip. As it is added
  // unconditionally, an unarmed ship still has a tip for damage; the same goes for the hit chance.
  lines.push_back({.text = "Gülle hasarı = gülle başı hasar × (1 + topun bonusu)"});
  return lines;
}

Lines HitLines(Ship ship) {
  Lines lines =
      CannonLines(ship, &CannonDB::Cannon::hitChance, ChanceText, ship.CannonHitChance(), "Ortalama isabet");
  lines.push_back({.text = "Her gülle kendi topunun isabetiyle zar atar (salvoda ×0.92-1.05)"});
  return lines;
}

// The eagle's suffix is part of the text given to IfArmed, so an unarmed ship shows the bare dash
// even while the eagle is on.
std::string CannonRangeValue(Ship ship) {
  return IfArmed(ship, RangeText(ship.CannonRangeEff()) + (ship.eagleOn ? " (Kartal Gözü)" : ""));
}

// The average uses CannonRange, the range before the eagle and the setting; the factors follow,
// and CannonRangeEff gives the result after them.
Lines CannonRangeLines(Ship ship) {
  Lines lines = CannonLines(ship, &CannonDB::Cannon::range, RangeText, ship.CannonRange(), "Ortalama menzil");
  if (ship.eagleOn) lines.push_back(Mul(EagleRangeBonus, EagleActive));
  AddSetting(lines, ship.rangePercent, RangeSetting);
  // With neither in effect the average line already closes the list, and a second total would say
  // the same.
  if (ship.eagleOn || ship.rangePercent != 100)
    lines.push_back({RangeText(ship.CannonRangeEff()), Sum, TipLine::Total});
  return lines;
}

Lines ReloadLines(Ship ship) {
  return CannonLines(ship, &CannonDB::Cannon::reload, SecondsText, ship.CannonReload(), "Ortalama doldurma");
}

Lines HarpoonReloadLines(Ship ship) {
  Lines lines{{SecondsText(ShipDesignDB::BaseHarpoonReload), BaseShip}};
  // A fraction of the base: -0.15 is shown as "-15%". Less time is better here, so the colours are
  // the reverse of those in Plus.
  if (const float change = ship.CurDesign().harpoonReloadPercent; change != 0) {
    lines.push_back({fmt::format("{:+}%", RoundToInt(change * 100)), DesignText(ship),
                     change < 0 ? TipLine::Green : TipLine::Red});
  }
  lines.push_back({SecondsText(ship.HarpoonReload()), Sum, TipLine::Total});
  return lines;
}

Lines HarpoonRangeLines(Ship ship) {
  Lines lines{{Fixed(ShipDesignDB::BaseHarpoonRange, 0), BaseShip}};
  if (const float bonus = ship.CurDesign().harpoonRange; bonus != 0)
    lines.push_back(Plus(bonus, DesignText(ship)));
  AddSetting(lines, ship.rangePercent, RangeSetting);
  lines.push_back({RangeText(ship.HarpoonRangeEff()), Sum, TipLine::Total});
  return lines;
}

Lines HpLines(Ship ship) {
  const int bonus = ship.CurDesign().hp;
  // Worked out backwards: a maximum of 5000 with 1000 from the design leaves a base of 4000. The
  // subtraction is done in 64 bits so that it cannot overflow an int.
  Lines lines{{N0(int64_t{ship.maxHp} - bonus), "Temel maks. can"}};
  if (bonus != 0) lines.push_back({"+" + N0(bonus), DesignText(ship), TipLine::Green});
  // A ship without maximum health counts as 0 % and HpFraction is not asked.
  const float percent = ship.maxHp > 0 ? ship.HpFraction() * 100 : 0;
  lines.push_back({N0(ship.maxHp),
                   fmt::format("Maks. can  •  şu an {} (%{})", N0(ship.hp), Fixed(percent, 0)),
                   TipLine::Total});
  return lines;
}

// Used for the table and for the last line of SpeedLines, so the two cannot disagree.
std::string SpeedValue(Ship ship) {
  return SpeedText(DamageSpeedFactor(ship.hp, ship.maxHp) * ship.ShipSpeed() * ship.SpeedMultiplier());
}

Lines SpeedLines(Ship ship) {
  Lines lines{{SpeedText(ShipDesignDB::BaseSpeed), "Temel gemi hızı"}};
  if (const float bonus = ship.CurDesign().speed; bonus != 0) {
    lines.push_back({"+" + SpeedText(bonus), DesignText(ship), TipLine::Green});
  }
  for (int sail = 0; sail < SailDB::Count; ++sail) {
    const int count = ship.ShipSail(sail);
    const float each = SailDB::All()[sail].speed;
    if (count <= 0) continue;
    // One line for each kind of sail: the total of that kind in front, the count and the gain of a
    // single sail in brackets.
    lines.push_back({"+" + SpeedText(each * static_cast<float>(count)),
                     fmt::format("{}  ({}x +{})", ship.data.SailName(sail), count, SpeedText(each)),
                     TipLine::Green});
  }
  AddSetting(lines, ship.speedPercent, "Hız ayarı (admin)");
  if (ship.WindActive()) lines.push_back(Mul(WindSpeedBonus, "Rüzgar Taşı (etkin)"));
  // Appears once damage slows the ship. SpeedValue multiplies by the same factor, so the line
  // accounts for that part of the total.
  if (const float slowing = DamageSpeedFactor(ship.hp, ship.maxHp); slowing < 1) {
    lines.push_back(Mul(slowing, "Hasarlı gemi yavaşlaması"));
  }
  lines.push_back({SpeedValue(ship), Sum, TipLine::Total});
  return lines;
}

Lines SightLines(Ship ship) {
  // Unlimited sight replaces the whole breakdown, since no sum leads to it.
  if (ship.fullSight) return {{"∞", "Admin: görüş alanı sınırsız", TipLine::Total}};
  Lines lines{{Fixed(BaseSight, 0), "Temel görüş"}};
  // The scout's sight is listed once, however many scouts are aboard.
  if (ship.ShipCrew(CrewDB::Scout) > 0) {
    lines.push_back(
        Plus(CrewDB::All()[CrewDB::Scout].sight, "Mürettebat: " + ship.data.CrewName(CrewDB::Scout)));
  }
  lines.push_back({Fixed(ship.SightRange(), 0), Sum, TipLine::Total});
  return lines;
}

// The order is that of the rows on screen, and a panel that is too low drops rows from the end.
// The lambdas must not capture anything, or they would no longer convert to function pointers. An
// entry without a third member has no breakdown and therefore no tip.
constexpr ShipStat Stats[] = {
    {"Kaptan", [](Ship ship) { return ship.playerName->empty() ? Missing : *ship.playerName; }},
    {"Oyuncu ID", [](Ship ship) { return ship.playerId > 0 ? std::to_string(ship.playerId) : Missing; }},
    {"Korsanlık Level", [](Ship ship) { return std::to_string(ship.pirateLevel); }},
    {"Rütbe", [](Ship ship) { return std::string(RankName(ship)); }, RankLines},
    {"Tecrübe", [](Ship ship) { return N0(ship.xp) + " TP"; }},
    {"Top Kapasitesi", [](Ship ship) { return OutOf(ship.EquippedCannonCount(), ship.CannonCapacity()); },
     CapacityLines},
    {"Hasar", [](Ship ship) { return IfArmed(ship, BonusText(ship.CannonDamageBonus())); }, DamageLines},
    {"İsabet", [](Ship ship) { return IfArmed(ship, ChanceText(ship.CannonHitChance())); }, HitLines},
    {"Top Menzili", CannonRangeValue, CannonRangeLines},
    {"Yükleme Hızı", [](Ship ship) { return IfArmed(ship, SecondsText(ship.CannonReload())); }, ReloadLines},
    {"Zıpkın Doldurma", [](Ship ship) { return SecondsText(ship.HarpoonReload()); }, HarpoonReloadLines},
    {"Zıpkın Menzili", [](Ship ship) { return RangeText(ship.HarpoonRangeEff()); }, HarpoonRangeLines},
    {"Can", [](Ship ship) { return fmt::format("{} / {}", N0(ship.hp), N0(ship.maxHp)); }, HpLines},
    {"Gemi Hızı", SpeedValue, SpeedLines},
    {"Yelken Slotu", [](Ship ship) { return OutOf(ship.EquippedSailCount(), ship.SailSlots()); },
     SailSlotLines},
    {"Görüş Alanı", [](Ship ship) { return Fixed(ship.SightRange(), 0); }, SightLines},
};

}  // namespace

// The span looks into a static table, so a pointer to an entry stays valid and can serve as its
// identity, as StatsPanel does from one frame to the next.
std::span<const ShipStat> ShipStats() { return Stats; }

}  // namespace saltmere
