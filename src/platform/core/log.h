// The program's log, on standard error. Any thread may write to it, and none waits for standard error to
// take the lines.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace saltmere::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, fmt::string_view format, fmt::format_args arguments);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... arguments) {
  Write(Level::Info, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... arguments) {
  Write(Level::Warning, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... arguments) {
  Write(Level::Error, format, fmt::make_format_args(arguments...));
}

using Sink = std::function<void(Level, std::string_view line)>;

// Waits a moment at most for the lines so far to be written, as before the program ends at once. An ordinary
// end waits so by itself.
void Flush();

// Sends the lines to the sink instead, or with an empty one to standard error again. Returns the last sink.
Sink Redirect(Sink sink);

}  // namespace saltmere::Log
