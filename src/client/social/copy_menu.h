// Draws the small menu that copies and pastes, whichever window has opened it.
#pragma once

namespace saltmere {

struct ClipMenu;

// In the font window "other", over all the windows.
void DrawClipMenu(ClipMenu& clip);

}  // namespace saltmere
