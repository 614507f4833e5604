#pragma once

#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace pokira {

// The files of the drop the window system is delivering to the page. The page sees only what it may
// (names, the point), and asks the host to take in what was dropped; the paths never pass through it.
class DroppedFiles {
 public:
  void offer(std::vector<std::filesystem::path> paths) {
    const std::lock_guard lock(mutex_);
    paths_ = std::move(paths);
  }

  // The paths of the last drop, once: a second request finds nothing.
  std::vector<std::filesystem::path> take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(paths_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::filesystem::path> paths_;
};

}  // namespace pokira
