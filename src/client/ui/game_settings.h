// The player's options on this machine. Read one as GameSettings::Tooltips(), write it with .Set(value);
// a write reaches the disk with Save.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/numbers.h"

namespace saltmere::GameSettings {

// The limits hold for what is read as for what is written.
struct Number {
  std::string_view key;
  int byDefault = 0;
  int min = IntMin;
  int max = IntMax;

  int operator()() const;
  void Set(int value) const;
};

struct Switch {
  std::string_view key;
  bool byDefault = true;
  std::optional<bool> phoneDefault = std::nullopt;

  bool operator()() const;
  void Set(bool on) const;
};

inline constexpr Number ScreenMode{"EkranModu", 1};
inline constexpr std::array ScreenModeNames{"Tam ekran", "Pencereli tam ekran", "Pencere"};
// 0 is automatic.
inline constexpr Number ResWidth{"Genislik"};
inline constexpr Number ResHeight{"Yukseklik"};
inline constexpr Switch FpsLimitOn{"FpsSinir", false, true};
inline constexpr Number FpsValue{"FpsDeger", 60, 30, 240};
inline constexpr Switch VSync{"VSync", false};

inline constexpr Switch EffectsOn{"EfektAcik"};
inline constexpr Switch MusicOn{"MuzikAcik"};
inline constexpr Number MasterVolume{"AnaSes", 100, 0, 100};
inline constexpr Number MusicVolume{"Muzik", 80, 0, 100};
inline constexpr Number EffectsVolume{"Efekt", 100, 0, 100};

inline constexpr Switch DoubleClickAttack{"CiftTikSaldiri"};
inline constexpr Switch Tooltips{"Ipuclari"};
inline constexpr Switch Toasts{"Duyurular"};
inline constexpr Switch FloatingTexts{"YuzenYazilar"};
inline constexpr Switch ShowNames{"Adlar"};
inline constexpr Switch ShowHpBars{"CanCubuklari"};
inline constexpr Switch ShortNumbers{"KisaSayilar", false};
inline constexpr Switch ShowMinimap{"MiniHarita"};
inline constexpr Switch ZigzagMove{"ZikzakYol"};
inline constexpr Switch ShowCoords{"Koordinat"};
inline constexpr Switch FrameMode{"CerceveliGorunum", false};
inline constexpr Switch FrameSlider{"CerceveCubugu"};
inline constexpr Number FramePercent{"CerceveBoyut", 75, 40, 100};

inline constexpr Switch CannonTrails{"GulleIzleri"};
inline constexpr Switch DamageEffects{"YanmaEfekti"};
inline constexpr Switch WindEffects{"RuzgarEfekti"};
inline constexpr Switch ShipWake{"GemiIzi"};
inline constexpr Switch MonsterAnim{"CanavarAnim"};
inline constexpr Switch SightFog{"GorusSisi"};

// The size of the interface, for each of the first four scale groups.
inline constexpr int PartMin = 50;
inline constexpr int PartMax = 200;
inline constexpr std::array PartNames{"Genel (üst menü, sohbet, yazılar)", "Mini harita", "Pencereler",
                                      "Alt kısım (eşya çubuğu, barlar)"};
float UiPartPercent(int part);
void SetUiPartPercent(int part, float percent);
// The one size that earlier versions had, kept in step with the general part.
int UiScalePercent();

// A phone's own display, which the development mode's preview of the phone layout is not.
bool IsMobile();

void ApplyAll();
void ApplyDisplay();
void ApplyFps();
void ApplyAudio();
void Save();

// With separators, or as "1,5k" and "2M" when the player prefers short numbers.
std::string Num(int64_t n);

}  // namespace saltmere::GameSettings
