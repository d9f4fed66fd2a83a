// The lines of a notice board as players see them, for its window and for the preview of its editor.
#pragma once

#include "game/social/notice_board.h"
#include "platform/core/rect.h"
#include "platform/gui/text_style.h"

namespace saltmere {

class Windows;

inline constexpr Color NoticeDefaultColor{1, 0.93f, 0.78f, 1};
// Of the lines in the notice window.
inline constexpr float NoticeWidth = 356;

// The game's own for an index that names no other.
FontFamily NoticeFont(int index);
TextStyle NoticeStyle(const NoticeLine& line);
float NoticeLineHeight(const NoticeLine& line, float width);
float NoticeContentHeight(const NoticeBoard& board, float width);

// From (0, 0) down, with working copy buttons. Returns the button under the pointer, for DrawCopyTip.
[[nodiscard]] Rect DrawNoticeLines(const NoticeBoard& board, float width, Windows& windows);
// After the scroll view has ended, which would cut the tooltip off. Draws nothing for an empty rectangle.
void DrawCopyTip(const Rect& button);
void DrawCopyIcon(const Rect& r, bool hover);

}  // namespace saltmere
