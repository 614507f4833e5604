#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pokira {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The size a window opens at: the size wanted, cut down to the monitor's work area (a laptop's
// 1366 × 768 screen less its panels), and never below the minimum unless the work area itself is
// smaller.
WindowSize fitted_window_size(WindowSize wanted, WindowSize minimum, WindowSize work_area);

// The size remembered between runs, as "1600x980"; anything else (a hand-edited or cut-off file)
// reads as nothing remembered.
std::optional<WindowSize> window_size_of(std::string_view text);
std::string window_size_text(WindowSize size);

}  // namespace pokira
