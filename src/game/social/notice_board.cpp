/*
 * Tells whether a board has anything to show, and brings a draft's title and lines within the
 * limits.
 */
#include "game/social/notice_board.h"

#include <algorithm>

#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace saltmere {

// True for no lines at all as well as for nothing but spacers; the title does not count.
bool NoticeBoard::IsEmpty() const { return std::ranges::all_of(lines, IsBlank, &NoticeLine::text); }

void NoticeBoard::Sanitize() {
  // Trimmed before the cut, so that outer blanks use up none of the 40.
  title = IsBlank(title) ? DefaultTitle : CutText(Trim(title), MaxTitleLen);
  if (Count(lines) > MaxLines) lines.resize(MaxLines);
  for (NoticeLine& line : lines) {
    line.text = CutText(line.text, MaxLineLen);
    line.size = Clamp(line.size, NoticeLine::MinSize, NoticeLine::MaxSize);
    line.style = Clamp(line.style, 0, Count(StyleNames) - 1);
    line.font = Clamp(line.font, 0, Count(FontNames) - 1);
    line.align = Clamp(line.align, 0, 1);
  }
}

}  // namespace saltmere
