// The page of notices that moderators write and every player is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/record.h"

namespace saltmere {

struct NoticeLine {
  static constexpr int MinSize = 10;
  static constexpr int MaxSize = 30;

  // An empty one is a spacer.
  std::string text;
  // Packed.
  int color = 0;
  int size = 14;
  // Indices into the board's StyleNames and FontNames.
  int style = 0;
  int font = 0;
  // 0 is left, 1 centred.
  int align = 0;
  // Whether it has a button that copies its text.
  bool copy = false;

  RECORD_FIELDS(text, color, size, style, font, align, copy);
  bool operator==(const NoticeLine&) const = default;
};

struct NoticeBoard {
  static constexpr int MaxLines = 40;
  static constexpr int MaxLineLen = 1000;
  static constexpr int MaxTitleLen = 40;
  static constexpr const char* DefaultTitle = "Duyurular";
  // All but the first are families of the operating system.
  static constexpr const char* FontNames[] = {
      "Oyunun yazı tipi", "Arial",       "Verdana",  "Tahoma",        "Georgia", "Times New Roman",
      "Trebuchet MS",     "Courier New", "Segoe UI", "Comic Sans MS", "Impact"};
  static constexpr const char* StyleNames[] = {"Normal", "Kalın", "İtalik", "Kalın İtalik"};

  std::string title = DefaultTitle;
  std::vector<NoticeLine> lines;
  // The moment of its publishing, which tells one board from another.
  Ticks ver = 0;
  std::string updated;
  std::string by;

  RECORD_FIELDS(title, lines, ver, updated, by);

  // An empty board is no announcement.
  bool IsEmpty() const;
  // Brings everything within its limits.
  void Sanitize();
};

}  // namespace saltmere
