/*
 * Passes the title and message to SDL's simple error box, without a parent window.
 */
#include "platform/gfx/message_box.h"

#include <SDL_messagebox.h>

namespace saltmere {

void ShowErrorBox(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace saltmere
