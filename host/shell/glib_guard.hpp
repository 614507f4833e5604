#pragma once

#include <exception>
#include <iostream>

namespace pokira {

// GLib, GTK and WebKit call the host through C frames, which an exception must never unwind: it
// would end the program without a word. Every callback body runs through this; a failure is said on
// the standard error stream with where it happened, and the callback returns as if it had ended.
template <class Body>
void without_exceptions(const char* where, Body&& body) noexcept {
  try {
    body();
  } catch (const std::exception& error) {
    std::cerr << where << ": " << error.what() << std::endl;
  } catch (...) {
    std::cerr << where << ": 不明な例外" << std::endl;
  }
}

}  // namespace pokira
