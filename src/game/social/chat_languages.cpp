/*
 * Finds chat languages by their exact code or, for a device's language, by its base alone.
 */
#include "game/social/chat_languages.h"

#include "platform/core/text.h"

namespace saltmere::ChatLanguages {

const Language* Find(std::string_view code) {
  for (const Language& language : All) {
    if (code == language.code) return &language;
  }
  return nullptr;
}

std::string Base(std::string_view code) { return ToUpper(CutText(code, 2)); }

std::string DefaultCode(std::string_view deviceLanguage) {
  // A code such as "pt_PT" is cut to "PT" and matches PT-BR; an empty one must not match the entry
  // for no translation.
  const std::string spoken = ToUpper(deviceLanguage.substr(0, deviceLanguage.find_first_of("_-.@")));
  for (const Language& language : All) {
    if (!spoken.empty() && spoken == Base(language.code)) return language.code;
  }
  return "EN-US";
}

}  // namespace saltmere::ChatLanguages
