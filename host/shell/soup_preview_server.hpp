#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "preview_files.hpp"
#include "result.hpp"

namespace pokira {

// The phone preview: a small read-only HTTP server for the game being edited, under a token made
// anew at each start. It lives on the main thread, as the studio's commands that drive it do.
class PreviewServer {
 public:
  struct Started {
    std::vector<std::string> urls;  // the first is the one to show and to scan
    bool local_network = false;
  };

  PreviewServer();
  ~PreviewServer();
  PreviewServer(const PreviewServer&) = delete;
  PreviewServer& operator=(const PreviewServer&) = delete;

  // Stops what runs and starts again: on 127.0.0.1 only, or also on the machine's local-network
  // addresses when local_network is set.
  Result<Started> start(PreviewFiles files, bool local_network);
  void stop();
  bool running() const;

  // The studio's documents, saved or not; the devices hear which paths changed.
  void publish(PreviewFiles::Documents documents);
  // Starts the game again from its start on every device.
  void restart_devices();

  // {running, urls, devices, wrongTokens, heldOff}.
  nlohmann::ordered_json status() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace pokira
