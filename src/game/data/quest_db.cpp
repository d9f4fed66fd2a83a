/*
 * Holds the fixed list of quests and words the goal of one as a line of Turkish text. The list is
 * plain data: what has to be done, from which level, and what it pays; progress is not counted
 * here and no reward is handed out. A quest is tied to its prey by the built-in name in its
 * target, and to a player's QuestProgress by its id. Names for display come from GameData when the
 * text is made, so renaming a ship or monster there leaves the targets as they are.
 */
#include "game/data/quest_db.h"

#include "game/data/cannon_db.h"
#include "game/data/game_data.h"
#include "game/data/monster_db.h"
#include "game/data/ship_rules.h"
#include "game/data/stock.h"
#include "game/world/map_data.h"
#include "platform/core/format.h"

namespace saltmere::QuestDB {

// The quests are built on the first call and live until the program ends, so the span stays valid.
// Ids do not follow the order of the list, so a quest has to be looked up by id, not by position.
// Fields left out keep their defaults: level 1, Goal::Kill, any monster, no stock and no cannon.
// An exam is taken one level below the one it grants, and LevelExamXp is indexed by the granted
// level. The stories repeat numbers in words, such as "Beş" for the count of 5 in quest 20, so
// both must be changed together.
std::span<const Quest> BuiltIn() {
  // clang-format off
  static const Quest Quests[] = {
      {.id = 40, .title = "Günlük: Deniz Temizliği", .count = 25, .rewardGems = 1, .rewardXp = 1000,
       .daily = true,
       .story = "Liman ağası her sabah aynı şeyi söyler: \"Denizler canavardan temizlenmeden ticaret gemileri yola çıkmaz.\" Bugün 25 deniz canavarı avla, karşılığında değerli bir mercan al. Görev her gece 00:00'da yenilenir."},
      {.id = 20, .title = "Korsanlık Level 2 Sınavı", .target = "Korsan Gemisi", .count = 5,
       .rewardGold = 100'000, .rewardCoral = 2000, .rewardCannon = CannonDB::KingCannon,
       .rewardCannonCount = 10, .minXp = LevelExamXp[2], .grantLevel = 2,
       .story = "Korsanlar Loncası seni sınamak istiyor. Beş Korsan Gemisi batır ve gerçek bir korsan olduğunu kanıtla. Başarırsan Harita 2 suları sana açılır ve Lonca sana 10 Korsan Kralı Topu hediye eder."},
      {.id = 21, .title = "Korsanlık Level 3 Sınavı", .level = 2, .target = "Calico Mike", .count = 3,
       .rewardGold = 250'000, .rewardCoral = 5000, .rewardCannon = CannonDB::IceBreakerCannon,
       .rewardCannonCount = 15, .minXp = LevelExamXp[3], .grantLevel = 3,
       .story = "Calico Mike'ın adı limanlarda korkuyla anılır. Onu üç kez dalgaların altına gönder; Lonca seni Level 3 korsan ilan edecek, Harita 3 sularını açacak ve 15 Buz Kıran topu verecek."},
      {.id = 22, .title = "Korsanlık Level 4 Sınavı", .level = 3, .target = "Calico Mike", .count = 8,
       .rewardGold = 500'000, .rewardCoral = 10'000, .rewardCannon = CannonDB::ThunderCannon3,
       .rewardCannonCount = 20, .minXp = LevelExamXp[4], .grantLevel = 4,
       .story = "Son sınav: Calico Mike'ın filosunu sekiz kez batır. Başarırsan en tehlikeli sular, Harita 4 ve Kaptan Sparrow'un toprakları sana açılır; ödülün 20 adet III. Seviye Yıldırım Topu."},
      {.id = 1, .title = "İlk Av", .target = "Iguana", .count = 5, .rewardGold = 15'000, .rewardCoral = 100,
       .rewardXp = 2000, .rewardStock = Harpoon2, .rewardStockAmount = 500,
       .story = "Limandaki balıkçılar ağlarını İguanalara kaptırmaktan bıktı. Zıpkınını kuşan Kaptan, sulara biraz huzur getir."},
      {.id = 4, .title = "Parıltı Avcısı", .goal = Goal::Collect, .count = 20, .rewardGold = 10'000,
       .rewardCoral = 100, .rewardXp = 1500,
       .story = "Denizde parlayan kıymetli şeyler var. Yirmi tanesini topla, hazinene hazine kat."},
      {.id = 5, .title = "Yeni Sular", .goal = Goal::ReachMap, .map = 1, .rewardGold = 8000,
       .rewardXp = 1000,
       .story = "Doğuda keşfedilmemiş sular var derler. Yelkenleri aç ve Harita 1-2'ye yol al."},
      {.id = 2, .title = "Derinlerin Dehşeti", .target = "Serena", .count = 10, .rewardGold = 40'000,
       .rewardCoral = 300, .rewardXp = 5000, .rewardStock = Harpoon3, .rewardStockAmount = 300,
       .story = "Serena denen deniz ejderleri gemilerin etrafında dolanıp tayfaları korkutuyor. Onlardan on tanesini avla, tayfalar yeniden rahat uyusun."},
      {.id = 11, .title = "Haydut Avı", .target = "Haydut Teknesi", .count = 10, .rewardGold = 80'000,
       .rewardCoral = 500, .rewardXp = 8000, .rewardStock = EliteCannon, .rewardStockAmount = 2000,
       .story = "Haydut tekneleri kıyı köylerini yağmalıyor. On tanesini batır, köylüler sana minnettar kalsın."},
      {.id = 3, .title = "Korsan Avcısı", .target = "Korsan Gemisi", .count = 3, .rewardGold = 60'000,
       .rewardCoral = 1000, .rewardXp = 8000, .rewardStock = StockPowder, .rewardStockAmount = 50,
       .story = "Bayrağı kara olan gemiler ticaret yollarını kesiyor. Barutunu hazırla ve üç korsanı dalgaların altına gönder."},
      {.id = 7, .title = "Usta Zıpkıncı", .count = 25, .rewardGold = 50'000, .rewardCoral = 400,
       .rewardXp = 6000, .rewardStock = Harpoon3, .rewardStockAmount = 500,
       .story = "Gerçek bir zıpkıncı hangi canavar olursa olsun tereddüt etmez. Yirmi beş canavar avla ve ustalığını kanıtla."},
      {.id = 8, .title = "Deniz Kurdu", .target = "Korsan Gemisi", .count = 10, .rewardGold = 150'000,
       .rewardCoral = 3000, .rewardXp = 20'000, .rewardStock = XmasCannon, .rewardStockAmount = 1000,
       .story = "Korsanlar intikam yemini etti. On korsan gemisi daha batır ve denizlerin gerçek kurdunun kim olduğunu göster."},
      {.id = 6, .title = "Kuzey Rüzgârı", .level = 2, .goal = Goal::ReachMap, .map = 2, .rewardGold = 30'000,
       .rewardXp = 5000,
       .story = "Kuzeyden esen rüzgâr yeni adaların kokusunu getiriyor. Harita 2-1'in sularına ulaş. Dikkat: orası PvP bölgesi!"},
      {.id = 12, .title = "Calico'nun Sonu", .level = 2, .target = "Calico Mike", .count = 1,
       .rewardGold = 150'000, .rewardCoral = 3000, .rewardXp = 25'000, .rewardStock = SnowCannon,
       .rewardStockAmount = 1000,
       .story = "Calico Mike, Harita 2 ve 3 sularının en azılı korsanıdır. Onu bir kez batır ve adını limanlarda duyur."},
      {.id = 13, .title = "Derin Sular Avcısı", .level = 2, .count = 60, .rewardGold = 200'000,
       .rewardCoral = 2500, .rewardXp = 30'000, .rewardStock = StockScout, .rewardStockAmount = 5,
       .story = "Kuzey sularının canavarları çok daha güçlü. Altmış canavar avla ve Gözcülerin saygısını kazan."},
      {.id = 9, .title = "Buzlu Sular", .level = 3, .goal = Goal::ReachMap, .map = 4, .rewardGold = 80'000,
       .rewardXp = 15'000,
       .story = "Harita 3-1'in buzlu sularına ulaş. Orada da kaptanlar birbirine acımaz."},
      {.id = 14, .title = "Calico Filosu", .level = 3, .target = "Calico Mike", .count = 5,
       .rewardGold = 400'000, .rewardCoral = 8000, .rewardXp = 80'000, .rewardStock = IceCannon,
       .rewardStockAmount = 2000,
       .story = "Calico Mike'ın gemileri birleşip bir filo kurdu. Beşini batır ve kuzeyin hâkimi ol."},
      {.id = 10, .title = "Dünyanın Ucu", .level = 4, .goal = Goal::ReachMap, .map = 6,
       .rewardGold = 150'000, .rewardXp = 30'000,
       .story = "Haritaların en üstü, Harita 4-1: oraya ancak gerçek korsanlar ulaşabilir."},
      {.id = 15, .title = "Sparrow'un Peşinde", .level = 4, .target = "Kaptan Sparrow", .count = 3,
       .rewardGold = 800'000, .rewardCoral = 15'000, .rewardXp = 150'000,
       .rewardCannon = CannonDB::KingCannon, .rewardCannonCount = 10,
       .story = "Kaptan Sparrow her zaman bir adım önde. Onu üç kez batır ve efsaneyi sona erdir."},
      {.id = 16, .title = "Kara Yelkenler", .target = "Siyah İnci", .count = 1, .rewardGold = 300'000,
       .rewardCoral = 20'000, .rewardXp = 50'000, .rewardStock = IceCannon, .rewardStockAmount = 1000,
       .story = "Efsanevi Siyah İnci ara ara denizlere çıkıyor. Onu batıran filoda yer al (hasar vermen yeterli)."},
  };
  // clang-format on
  return Quests;
}

// States the whole goal, not what is left of it, since the player's progress is not known here.
// The goal is tested before the target because collecting and travelling quests have an empty
// target too; quest 4 would otherwise be worded as a hunt for 20 monsters.
std::string Quest::ObjectiveText(const GameData& data) const {
  if (goal == Goal::Collect) return fmt::format("{} x pırıltı topla", count);
  // The map is given by its index, not by the number players see: index 1 is the Harita 1-2 of
  // quest 5's story, and index 6 the Harita 4-1 of quest 10's. The count is 0 in these quests and
  // plays no part.
  if (goal == Goal::ReachMap) return fmt::format("{} haritasına git", MapData::Get(map).name);
  // With no target any monster counts, so there is no name to show: quest 7 reads "25 x canavar
  // avla".
  if (target.empty()) return fmt::format("{} x canavar avla", count);
  // Monsters are killed ("öldür") and ships are sunk ("batır"). The verb is chosen by the built-in
  // name, while Disp supplies the name that is shown; testing the shown name instead would give a
  // renamed monster the verb for ships. A target that is no species counts as a ship, so a
  // misspelt monster would be "sunk".
  return fmt::format("{} x {} {}", count, data.Disp(target),
                     MonsterDB::IsSpeciesName(target) ? "öldür" : "batır");
}

}  // namespace saltmere::QuestDB
