#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs.hpp"
#include "page_source.hpp"
#include "picture_import.hpp"
#include "project_changes.hpp"
#include "result.hpp"

namespace pokira {

// What the native commands need from the desktop shell beside the dialogs. The shell fills it
// with GTK and GIO; tests with their own script.
struct HostPlatform {
  Dialogs& dialogs;
  // Sends a host event to the page; may be called from any thread.
  std::function<void(const std::string& event, const nlohmann::ordered_json& payload)> emit_event;
  // Hands a web address to the system's URL handler without waiting for it; the failure carries
  // the system's text.
  std::function<Result<std::monostate>(const std::string& url)> launch_url;
  // The pages the main window shows, from which the web export takes the player page.
  PageSource pages = {};
  // Decodes a JPEG or WebP picture into PNG bytes, with the system's image library.
  PngConverter to_png = {};
  // The paths of the files just dropped on the window, once.
  std::function<std::vector<std::filesystem::path>()> take_dropped_files = {};
  // What the commands wrote into the project, which the folder watcher then passes over.
  OwnWrites own_writes = {};
  // Starts watching the project folder for changes made by other programs, in place of any watched before.
  std::function<void(const std::filesystem::path& folder)> watch_project = {};
};

}  // namespace pokira
