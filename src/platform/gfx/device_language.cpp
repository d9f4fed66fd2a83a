/*
 * Gives the language of SDL's first preferred locale, or an empty text when there is none.
 */
#include "platform/gfx/device_language.h"

#include <SDL_locale.h>

namespace saltmere {

std::string DeviceLanguage() {
  SDL_Locale* preferred = SDL_GetPreferredLocales();
  std::string language = preferred && preferred->language ? preferred->language : "";
  SDL_free(preferred);
  return language;
}

}  // namespace saltmere
