/*
 * Keeps the table of ship designs and works out from it what a hull gives a ship. A design is
 * known by its position in the table, which the constants in the header, the model names and the
 * picture paths all rely on; a new one therefore belongs at the end. The table holds only
 * additions, and the functions for range, reload, speed and cannons add them to the base values.
 * Hit points and sail slots are not summed here, though BonusLines does list them.
 */
#include "game/data/ship_design_db.h"

#include <algorithm>

#include "platform/core/format.h"
#include "platform/core/numbers.h"

namespace saltmere::ShipDesignDB {
namespace {

// name, cannons, harpoon reload, hp, speed, harpoon range, sails, elite tier and points, event only, sprite,
// description, story
constexpr Design Designs[] = {
    {"Sömürge Gemisi", 0, 0, 0, 0, 0, 0, 0, 0, false, "somurge",
     "Üç direkli, sağlam gövdeli klasik savaş gemisi.",
     "Her kaptanın ilk gemisi. Sağlam gövdesiyle uzun yolculuklara dayanır; ek bir özelliği yoktur."},
    {"Ejder Kayığı", 30, -0.25f, 50'000, 0.5f, 3, 2, 0, 0, false, "",
     "Altın ejder süslemeli, fenerli Uzak Doğu kayığı.",
     "Uzak Doğu ustalarının elinden çıkmış efsanevi kayık. Fenerleri gece denizi aydınlatır; geniş güvertesi daha fazla top ve yelken taşır, hafif gövdesi rüzgarı arkasına alır."},
    {"Uçan Hollandalı", 40, -0.2f, 80'000, 0.3f, 5, 2, 0, 0, false, "",
     "Yırtık yelkenli, lanetli efsanevi hayalet gemi.",
     "Denizcilerin fısıltıyla andığı lanetli gemi. Fırtınalı gecelerde sisin içinden çıkar; ağır gövdesi en çok topu ve en kalın zırhı taşır, yırtık yelkenleri bile rüzgarı yakalamaya yeter."},
    {"Hayalet Korsan", 35, -0.3f, 60'000, 0.8f, 4, 3, 0, 0, false, "",
     "Zümrüt ışıltılı, ölümsüz korsanların hayalet gemisi.",
     "Batık korsanların ruhları bu gemide yaşar. Gövdesi zümrüt bir ışıltıyla parlar; rüzgara ihtiyaç duymadan süzülür, zıpkıncıları göz açıp kapayana kadar yeniden doldurur."},
    {"Fosforlu Bela", 50, -0.25f, 100'000, 0.6f, 5, 3, 0, 0, false, "",
     "Karanlıkta fosfor yeşili parlayan, korkulan efsane gemi.",
     "Gece denizinde fosfor yeşili bir ışıkla belirir; gören kaptanlar onu uzaktan tanır ve kaçacak yer arar. Devasa güvertesi en çok topu taşır, kalın gövdesi en ağır salvolara bile dayanır."},
    {"Elit-1", 0, 0, 5000, 0, 0, 0, 1, 200'000, false, "elite_1", "Elit kaptanların ilk gemisi.",
     "Elit puanla kazanılan ilk gemi: gövdesi biraz daha sağlam."},
    {"Elit-2", 0, 0, 10'000, 0, 0, 0, 2, 500'000, false, "elite_2", "Güçlendirilmiş elit gövde.",
     "Çift kat kaplamalı gövde daha fazla darbeye dayanır."},
    {"Elit-3", 0, 0, 15'000, 0, 0, 0, 3, 1'000'000, false, "elite_3", "Zırhlı elit gemi.",
     "Demir bantlarla sarılmış sağlam bir elit gemi."},
    {"Elit-4", 0, 0, 20'000, 0, 0, 0, 4, 2'000'000, false, "elite_4", "Ağır zırhlı elit gemi.",
     "Ağır zırhı en sert salvolara bile göğüs gerer."},
    {"Elit-5", 5, 0, 30'000, 0, 0, 0, 5, 4'000'000, false, "elite_5",
     "Top güvertesi genişletilmiş elit gemi.", "Genişletilmiş top güvertesiyle elit filonun savaşçısı."},
    {"Elit-6", 10, 0, 35'000, 0, 0, 0, 6, 7'000'000, false, "elite_6", "Savaş için donatılmış elit gemi.",
     "Savaş için baştan donatılmış, top yuvaları artırılmış elit gemi."},
    {"Elit-7", 15, 0, 40'000, 0, 0, 0, 7, 11'000'000, false, "elite_7", "Elit filonun ağır topçusu.",
     "Daha fazla top ve daha kalın gövde."},
    {"Elit-8", 20, 0, 45'000, 0, 0, 0, 8, 16'000'000, false, "elite_8", "Denizlerin korkulu elit gemisi.",
     "Ufukta göründüğünde korsanlar rotalarını değiştirir."},
    {"Elit-9", 25, 0, 50'000, 0, 0, 0, 9, 24'000'000, false, "elite_9", "Efsanevi elit savaş gemisi.",
     "Efsanelere konu olmuş elit savaş gemisi."},
    {"Elit-10", 40, 0, 60'000, 0, 0, 0, 10, 40'000'000, false, "elite_10", "Elit kaptanların zirvesi.",
     "Elit yolunun son durağı: en çok top, en kalın gövde."},
    {"Siyah İnci", 60, -0.35f, 150'000, 1.0f, 6, 4, 0, 0, true, "",
     "Kara yelkenli, denizlerin en hızlı efsanevi gemisi.",
     "Kara yelkenleriyle sisin içinden çıkan efsanevi gemi. Onu ancak Siyah İnci'yi batıran filodan şanslı bir kaptan kazanabilir; en çok top, en kalın gövde ve rüzgârdan hızlı yelkenler onundur."},
    {"Gün Işığı", 45, -0.25f, 90'000, 0.7f, 5, 3, 0, 0, false, "",
     "Altın süslemeli, güneş gibi parlayan masalsı gemi.",
     "Şafak vaktinin ilk ışığıyla denize indirilmiş masalsı gemi. Altın süslemeleri güneşte parlar; hafif gövdesi rüzgârı kolayca yakalar, geniş güvertesi bolca top taşır."},
    {"Kanlı Gölge", 55, -0.3f, 110'000, 0.7f, 5, 3, 0, 0, false, "",
     "Kızıl yelkenli, karanlıkta avlanan korsan gemisi.",
     "Kızıl yelkenleri gece denizinde bir gölge gibi süzülür. Avına sessizce yaklaşır; kalabalık top güvertesi ve hızlı zıpkıncılarıyla en korkulan korsan gemilerindendir."},
    {"Gece Yargıcı", 60, -0.25f, 130'000, 0.5f, 6, 3, 0, 0, false, "", "Ağır zırhlı, devasa gece kalyonu.",
     "Denizlerin hükmünü veren dev kalyon. Kalın gövdesi en ağır salvolara dayanır, top güvertesi bir kale kadar kalabalıktır; yavaş ama durdurulamaz."},
    {"Frost Bite", 55, -0.3f, 120'000, 0.8f, 6, 3, 0, 0, false, "frost_bite",
     "Buzdan yelkenli, soğuk mavi ışıkla parlayan kalyon.",
     "Kuzey buzullarının derinliklerinden çıkarılmış efsanevi kalyon. Gövdesini saran buz zırhı en ağır salvoları bile soğutur; buz yelkenleri soğuk rüzgârı bir an bile kaçırmaz."},
    {"Ghost Rider", 60, -0.35f, 130'000, 0.9f, 6, 4, 0, 0, false, "ghost_rider",
     "Sisin içinden süzülen hayalet savaş gemisi.",
     "Gece yarısı sisin içinden sessizce çıkar, top ateşi duyulmadan önce kaybolur. Hayalet tayfası zıpkınları göz açıp kapayana kadar yeniden doldurur."},
    {"Frostie", 55, -0.3f, 125'000, 0.8f, 6, 3, 0, 0, false, "",
     "Kar taneli buz yelkenleri rüzgarda dalgalanan, buz sisiyle sarılı kalyon.",
     "Buzulların kalbinden oyulmuş efsanevi kalyon. Direklerindeki camgöbeği ışıklar karlı gecelerde yol gösterir, gövdesini saran buz sisi düşmanın nişanını şaşırtır."},
};

}  // namespace

// The fixed size of the span makes the compiler check that the table has exactly Count entries.
std::span<const Design, Count> All() { return Designs; }

// Any number can be passed, and the reference stays valid because the table is static. Callers
// that must tell an unknown design from the starter have to ask IsValid themselves.
const Design& Get(int design) { return Designs[IsValid(design) ? design : StarterDesign]; }

// Relies on the sprite key being an empty string, not null, for a design that is a model, since
// the first character is read unchecked.
bool IsSprite(int design) { return *Get(design).sprite != '\0'; }

float HarpoonRange(const Design& design) { return design.harpoonRange + BaseHarpoonRange; }

// The fraction is added to 1 and scales the base, so less is faster: the Black Pearl's -0.35 gives
// 0.65 * 4 = 2.6. The floor of a tenth, 0.4, keeps a bonus of -1 or beyond from making the reload
// zero or negative. No design in the table comes near it.
float HarpoonReload(const Design& design) {
  constexpr float LeastFactor = 0.1f;
  return std::max(LeastFactor, design.harpoonReloadPercent + 1) * BaseHarpoonReload;
}

float Speed(const Design& design) { return design.speed + BaseSpeed; }

// Takes the number of a design where the functions above take the design itself. The Black Pearl,
// 15, carries 60 + 60 = 120; an unknown number gives the bare 60 of the starter.
int CannonCapacity(int design) { return BaseCannonCapacity + Get(design).cannonCapacity; }

// Writes one line for each bonus that is not 0, so the starter design gives an empty list and
// Elit-1 only its hit points. Elite points and the event-only mark are conditions of ownership,
// not bonuses, and are left out.
std::vector<std::string> BonusLines(int design) {
  const Design& bonus = Get(design);
  std::vector<std::string> lines;
  if (bonus.cannonCapacity != 0) lines.push_back(fmt::format("Top kapasitesi +{}", bonus.cannonCapacity));
  if (bonus.harpoonReloadPercent != 0) {
    // The sign comes from the number here, as a useful bonus is negative: -0.25 reads "-25%". In
    // the other lines the plus is part of the text, which suits the table because none of those
    // values is below 0.
    lines.push_back(
        fmt::format("Zıpkın doldurma süresi {:+}%", RoundToInt(bonus.harpoonReloadPercent * 100)));
  }
  if (bonus.hp != 0) lines.push_back(fmt::format("Can +{}", N0(bonus.hp)));
  // Shown in hundredths, so that 0.5 reads as 50 and small bonuses need no decimals. The base
  // speed of 8 is on the unscaled measure.
  if (bonus.speed != 0) lines.push_back(fmt::format("Gemi hızı +{}", N0(RoundToInt(bonus.speed * 100))));
  if (bonus.harpoonRange != 0)
    lines.push_back(fmt::format("Zıpkın menzili +{}", Decimal(bonus.harpoonRange, 1)));
  if (bonus.sailSlots != 0) lines.push_back(fmt::format("Yelken slotu +{}", bonus.sailSlots));
  return lines;
}

// Walks the whole table because the designs that are not elite stand in two groups, 0 to 4 and 15
// to 21. The event-only Black Pearl is among the twelve.
std::vector<int> Normals() {
  std::vector<int> normals;
  for (int design = 0; design < Count; ++design) {
    if (Designs[design].elite == 0) normals.push_back(design);
  }
  return normals;
}

// Stops at the first elite design and gives 5, not the twelve that Normals returns. It is the
// length of the leading group and thus also the position of the first elite design. The bound is
// tested before the table is read, so a table with no elite design would give Count.
int NormalCount() {
  int count = 0;
  while (count < Count && Designs[count].elite == 0) ++count;
  return count;
}

std::string ChildName(int design) { return fmt::format("Design{}", design); }

// Built from the design's number, not its sprite key: Elit-1 has the key "elite_1" but the picture
// "UI/design_5". Moving a row in the table would pair designs with the wrong pictures.
std::string ThumbPath(int design) { return fmt::format("UI/design_{}", design); }

}  // namespace saltmere::ShipDesignDB
