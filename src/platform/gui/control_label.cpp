/*
 * Draws a label and puts a control's name on the text it recorded.
 */
#include "platform/gui/control_label.h"

#include "platform/gui/context.h"

namespace saltmere::Gui {

void ControlLabel(const Rect& r, std::string_view name, std::string_view text, const TextStyle& style,
                  bool focused) {
  std::vector<ShownText>& shown = CurrentGui().shownTexts;
  const size_t before = shown.size();
  Label(r, text, style, focused);
  // Label may have recorded nothing, and then the last entry belongs to another control.
  if (shown.size() > before) shown.back().control = name;
}

}  // namespace saltmere::Gui
