// The languages into which a player can have the chat translated.
#pragma once

#include <string>
#include <string_view>

namespace saltmere::ChatLanguages {

struct Language {
  const char* code;
  const char* name;
  const char* shortLabel;
};

// In the order of the menu.
inline constexpr Language All[] = {
    {"", "Çeviri kapalı", "—"}, {"TR", "Türkçe", "TR"},       {"EN-US", "English", "EN"},
    {"ES", "Español", "ES"},    {"DE", "Deutsch", "DE"},      {"FR", "Français", "FR"},
    {"RU", "Русский", "RU"},    {"PT-BR", "Português", "PT"}, {"IT", "Italiano", "IT"},
    {"PL", "Polski", "PL"},     {"NL", "Nederlands", "NL"},   {"UK", "Українська", "UK"},
};

// Null for a code that is not in the table.
const Language* Find(std::string_view code);
inline bool ValidCode(std::string_view code) { return Find(code) != nullptr; }

// "PT-BR" gives "PT".
std::string Base(std::string_view code);
// For a player who has not chosen, from the device's language: "tr" or "pt_PT". English for any other.
std::string DefaultCode(std::string_view deviceLanguage);

}  // namespace saltmere::ChatLanguages
