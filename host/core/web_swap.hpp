#pragma once

#include <string>
#include <variant>

#include "file_descriptor.hpp"
#include "result.hpp"

namespace pokira {

// The names, all in one open folder, of a web game being put in place: its folder and zip, and the
// complete new ones staged beside them under the host's temporary names.
struct WebSwap {
  std::string folder;
  std::string staged_folder;
  std::string zip;
  std::string staged_zip;
};

// Puts the staged folder and zip in place of the earlier ones so that no kill or failure leaves the
// game without its folder, or the folder and the zip from different exports: a journal of the swap is
// written first, the folder is exchanged whole with one rename and the zip renamed after it. A failure
// puts the earlier folder back; a kill leaves the journal, and the next export into the same folder
// finishes the swap (finish_interrupted_web_swap) before it starts. The earlier folder is removed.
// The failure carries the operating system's error text alone.
Result<std::monostate> swap_in_web_game(const FileDescriptor& parent, const WebSwap& swap);

// Completes a swap of the folder named folder that a killed export left journalled; nothing to do
// without a journal. The failure carries the operating system's error text alone.
Result<std::monostate> finish_interrupted_web_swap(const FileDescriptor& parent, const std::string& folder);

// Whether a swap of the folder is journalled and not finished: its staged folder and zip are then
// still needed.
bool web_swap_pending(const FileDescriptor& parent, const std::string& folder);

}  // namespace pokira
