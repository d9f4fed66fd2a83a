/*
 * Holds the catalogue of restylable texts, finds a part by its "window.part" key, and turns a
 * document's font overrides into a list that fits the catalogue. Wins is the one source: the
 * lookups, the validity check and the expansion of whole-window records read it. Sanitize runs
 * Migrate first and judges the records afterwards, because a key that names a whole window is not
 * valid by itself. Both return a new list and leave the given one as it was.
 */
#include "game/data/font_parts.h"

#include <algorithm>

#include "game/data/economy_document.h"
#include "platform/core/numbers.h"

namespace saltmere::UiFonts {
namespace {

// These parts are shared by several windows. The window's key in front keeps them apart, as in
// "quests.tabs" and "fleet.tabs".
constexpr PartDef Tabs{"tabs", "Sekmeler", "Genel  Ayrıntılar"};
constexpr PartDef Button{"button", "Butonlar", "Kaydet  X"};
constexpr PartDef Text{"text", "Diğer yazılar", "Diğer yazılar"};
constexpr PartDef Title(std::string_view sample) { return {"title", "Başlık", sample}; }

// The highest colour that Sanitize accepts. Colours are stored plus one, so 0 can mean that there
// is no override.
constexpr int PackedWhite = 1 + 0xFFFFFF;

bool Holds(const std::vector<FontOv>& list, std::string_view key) {
  return std::any_of(list.begin(), list.end(), [&](const FontOv& known) { return known.key == key; });
}

// Gives the part keys that an old key stands for, or none if it is unknown, and Migrate then drops
// the record. The three market keys are not windows, so they are matched by hand before the
// catalogue is asked.
std::vector<std::string> PartsOfLegacyKey(const std::string& key) {
  if (key == "market_name") return {"market.name"};
  if (key == "market_price") return {"market.price", "market.amount", "market.total"};
  if (key == "market_desc") return {"market.desc", "market.desc_title"};

  std::vector<std::string> keys;
  if (const WinDef* window = FindWin(key)) {
    for (const PartDef& part : window->parts) keys.push_back(key + "." + std::string(part.key));
  }
  // The tracker is a window of its own in the catalogue, but the old "quests" key covers it too.
  // It therefore gives seven keys: four of quests and three of the tracker.
  if (key == "quests") keys.insert(keys.end(), {"tracker.title", "tracker.text", "tracker.button"});
  return keys;
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers into it stay good.
// Documents store these keys: after a rename, Sanitize drops the records that use the old one.
// Window keys must be unique and hold no dot, since FindPart cuts at the first dot; part keys must
// be unique within their window.
const std::vector<WinDef>& Wins() {
  static const std::vector<WinDef> windows{
      {"names",
       "Dünya: gemi / NPC / canavar adları",
       {{"player", "Oyuncu gemi adları", "Kaptan Ali"},
        {"tag", "Filo kısaltması (gemi altı)", "[ALP]"},
        {"id", "Oyuncu ID yazısı", "ID: 12"},
        {"npc", "NPC gemi adları", "Gemi 16"},
        {"monster", "Canavar adları", "Serena"},
        {"tower", "Ada kulesi adları", "[ALP] Ada Kulesi 3"},
        {"hp", "Can yazısı (Gözcünün Bilgisi)", "40.000 / 80.000"}}},
      {"floating",
       "Dünya: hasar ve ganimet yazıları",
       {{"text", "Hasar / ganimet yazıları", "12.500   +250 İnci"}}},
      {"coords", "Dünya: koordinat şeritleri", {{"text", "Koordinat harf ve sayıları", "AK  17"}}},
      {"hud",
       "Alt çubuk ve hızlı slotlar",
       {{"stock", "Stok sayıları", "9830..."},
        {"key", "Tuş harfleri / slot numaraları", "1  R"},
        {"reload", "Doldurma geri sayımı", "2.4"},
        {"count", "Açık eşya ikonu sayıları", "4:59"},
        Text}},
      {"hud_bars",
       "Can / Elit / Tecrübe / Başarı barları",
       {{"hp", "Can barı yazısı", "HP: 80.000 / 80.000"},
        {"ep", "Elit puan barı yazısı", "EP: 200.000"},
        {"tp", "Tecrübe barı yazısı", "TP: 80.000"},
        {"bp", "Başarı barı yazısı", "BP: 12"}}},
      {"ammo_list",
       "Gülle / zıpkın / eşya listeleri",
       {Title("Gülleler"),
        {"name", "Eşya adı", "Elit Gülle"},
        {"damage", "Hasar / açıklama satırı", "Gülle başı 350 hasar"},
        {"stock", "Adet", "1.006.227"},
        {"key", "Tuş [4]", "[4]"},
        {"state", "Durum (Hazır / Açık)", "Hazır"},
        Text}},
      {"target",
       "Hedef kutusu (sol üst)",
       {{"name", "Hedef adı", "Gemi 16"},
        {"state", "Durum (Menzilde...)", "Menzilde"},
        {"hp", "Can sayısı", "6.000 / 6.000"}}},
      {"topbar",
       "Üst şerit ve para kutusu",
       {{"money", "Para kutusu miktarları", "124.084.221"}, Button, Text}},
      {"minimap",
       "Mini harita ve dünya haritası",
       {Title("Harita 1-1"), {"coords", "Koordinat kutuları", "17  AK"}, Button, Text}},
      {"tooltip", "Bilgi pencereleri (ipuçları)", {{"text", "İpucu yazıları", "Tamir Et [R]"}}},
      {"toast", "Ekran uyarıları", {{"text", "Uyarı yazısı", "Hedef menzil dışında!"}}},
      {"announce",
       "Ekran duyurusu (üst şerit)",
       {{"text", "Duyuru yazısı", "Sunucu 5 dk sonra güncellenecek"}}},
      {"chat",
       "Sohbet",
       {Title("Sohbet"),
        {"name", "Oyuncu adı", "[ALP] Ali:"},
        {"msg", "Mesaj metni", "merhaba kaptan"},
        {"time", "Saat", "17:31"},
        {"input", "Yazı kutusu", "Yazmak için tıkla..."},
        Button,
        {"text", "Menüler ve diğer yazılar", "Özel Mesaj  Şikayet Et"}}},
      {"notice",
       "Duyuru panosu",
       {Title("Duyurular"), {"text", "Pano satırları", "Hoş geldin kaptan!"}, Button}},
      {"market",
       "Market",
       {{"tabs", "Sekme başlıkları", "Kupon Kodu  Market  Karaborsa"},
        {"money", "Para birimleri satırı", "124.084.221  861"},
        {"search", "Arama ve sepet", "Ara...  0"},
        {"filter", "Filtre ve kategoriler", "Filtre  Kategori  Gülleler"},
        {"section", "Bölüm başlığı", "Eşya Genel Görünümü"},
        {"name", "Ürün adları", "Oyuk Gülle"},
        {"price", "Fiyat", "950 (-%5)"},
        {"amount", "Tutar yazısı", "Tutar: 100"},
        {"total", "Toplam satırı (= 100 adet ...)", "= 100 adet • 950 altın"},
        {"stock", "Resim üstü stok yazısı", "Stok: 969.963"},
        {"cart", "Sepet listesi", "Toplam  Satın al"},
        {"desc_title", "Bilgi penceresi: ürün adı", "Korsan Kralı Topu"},
        {"desc", "Bilgi penceresi: açıklama", "Gemilere gülle başı 350 hasar"},
        Button,
        Text}},
      {"ship_window", "Gemim / Mürettebat penceresi", {Title("GEMİM"), Tabs, Button, Text}},
      {"quests", "Görevler", {Title("GÖREVLER"), Tabs, Button, Text}},
      {"tracker",
       "Görev takip penceresi",
       {Title("Görevler"), {"text", "Görev satırları", "10 x pırıltı topla (1/10)"}, Button}},
      {"autopilot", "Yardımcı Kaptan", {Title("YARDIMCI KAPTAN"), Tabs, Button, Text}},
      {"settings", "Ayarlar", {Title("AYARLAR"), Tabs, Button, Text}},
      {"fleet", "Filo", {Title("FİLO"), Tabs, Button, Text}},
      {"mojo", "Mojo / Şans Kazanı", {Title("MOJO"), Tabs, Button, Text}},
      {"other", "Diğer pencereler (casus, bonus, geri sayım, batma)", {Title("CASUS"), Tabs, Button, Text}},
      {"admin", "Admin paneli", {Title("ADMİN PANELİ"), Tabs, Button, Text}},
      {"login", "Giriş ekranı", {Title("SALT MERE"), Button, Text}},
  };
  return windows;
}

// Takes the key without its window: "price", not "market.price".
const PartDef* WinDef::Find(std::string_view partKey) const {
  const auto found =
      std::find_if(parts.begin(), parts.end(), [&](const PartDef& part) { return part.key == partKey; });
  return found == parts.end() ? nullptr : &*found;
}

const WinDef* FindWin(std::string_view key) {
  const auto found =
      std::find_if(Wins().begin(), Wins().end(), [&](const WinDef& win) { return win.key == key; });
  return found == Wins().end() ? nullptr : &*found;
}

// "market.price" is cut into "market" and "price". A key without a dot gives null, and so does
// "market.", whose part is empty.
const PartDef* FindPart(std::string_view key) {
  const size_t dot = key.find('.');
  const WinDef* window = dot == std::string_view::npos ? nullptr : FindWin(key.substr(0, dot));
  return window ? window->Find(key.substr(dot + 1)) : nullptr;
}

std::vector<FontOv> Migrate(const std::vector<FontOv>& list) {
  std::vector<FontOv> migrated;
  for (const FontOv& record : list) {
    // The search starts at the second character, so a key whose only dot comes first counts as an
    // old one and gives no parts. Dotted records pass unchecked here, even unknown or repeated
    // ones.
    if (record.key.find('.', 1) != std::string::npos) {
      migrated.push_back(record);
      continue;
    }
    for (const std::string& key : PartsOfLegacyKey(record.key)) {
      // Looking in the whole input lets a part's own record win even when it comes later: "fleet"
      // at 120 followed by "fleet.title" at 150 gives 120 to tabs, button and text, and 150 to the
      // title. Looking in the result lets the first of two old records win where they overlap, as
      // "quests" and "tracker" do.
      if (!Holds(migrated, key) && !Holds(list, key))
        migrated.push_back({key, record.percent, record.color, record.weight});
    }
  }
  return migrated;
}

std::vector<FontOv> Sanitize(const std::vector<FontOv>& list) {
  std::vector<FontOv> clean;
  for (FontOv& record : Migrate(list)) {
    // Only records already kept count as repeats, so an idle record does not block a later one
    // with the same key.
    if (!Valid(record.key) || Holds(clean, record.key)) continue;
    // A colour out of range is dropped rather than moved to the nearest bound, which would be a
    // colour nobody chose.
    if (record.color < 0 || record.color > PackedWhite) record.color = 0;
    if (record.weight != NormalWeight && record.weight != BoldWeight) record.weight = 0;
    // Zero and below mean no change, not the smallest size: 0 gives 100, while 20 gives 50 and 500
    // gives 300.
    record.percent = record.percent <= 0 ? 100 : Clamp(record.percent, MinPercent, MaxPercent);
    // Tested after the corrections, so a record whose values were all rejected goes as well:
    // percent 0, colour -5 and weight 9 become 100, 0 and 0, which changes nothing.
    if (record.percent != 100 || record.color != 0 || record.weight != 0) clean.push_back(std::move(record));
  }
  return clean;
}

}  // namespace saltmere::UiFonts
