/*
 * Fits a wanted window size to the screen one dimension at a time, and turns sizes into text and
 * back.
 */
#include "window_size.hpp"

#include <algorithm>
#include <charconv>

namespace pokira {

namespace {

// The minimum is applied before the available length, so the screen has the last word: with a
// minimum of 700, a wanted 980 becomes 728 where 728 is available, and 600 where only 600 is.
int fitted(int wanted, int minimum, int available) {
  // Zero stands for an unknown work area, so only the minimum applies.
  if (available <= 0) return std::max(wanted, minimum);
  return std::min(std::max(wanted, minimum), available);
}

std::optional<int> dimension(std::string_view text) {
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text, so the height in "1600x980x2" fails.
  if (error != std::errc{} || stop != end || value <= 0 || value > 32767) return std::nullopt;
  return value;
}

}  // namespace

WindowSize fitted_window_size(WindowSize wanted, WindowSize minimum, WindowSize work_area) {
  return {fitted(wanted.width, minimum.width, work_area.width), fitted(wanted.height, minimum.height, work_area.height)};
}

std::optional<WindowSize> window_size_of(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  const auto cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = dimension(text.substr(0, cross));
  const auto height = dimension(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

std::string window_size_text(WindowSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace pokira
