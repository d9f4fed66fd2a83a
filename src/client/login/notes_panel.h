// The update notes, right of the login window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rect.h"

namespace saltmere {

class NotesPanel {
 public:
  static constexpr float NotesW = 300;

  // A line that begins with "#" is a heading, and one with "- " an item of a list.
  explicit NotesPanel(std::string_view notesText);

  void DrawNotesPanel(const Rect& window);
  // False also for notes of nothing but marks and empty lines.
  bool HasNotes() const { return !lines.empty(); }

 private:
  struct Line {
    std::string text;
    bool heading = false;
  };

  static float HeightOf(const Line& line);
  void DrawLines(const Rect& area);

  std::vector<Line> lines;
  Vec2 notesScroll;
};

}  // namespace saltmere
