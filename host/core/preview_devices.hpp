#pragma once

#include <cstddef>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace pokira {

// The phones and tablets that have the preview open, as the studio's box lists them. A device names
// itself by an id its page makes up; what it reports is shown, never trusted for anything else.
class PreviewDevices {
 public:
  static constexpr std::size_t kLimit = 16;

  struct Device {
    std::string address;
    std::string browser;
    unsigned width = 0;
    unsigned height = 0;
    double frame_ms = 0;   // the mean frame time of its last report
    double worst_ms = 0;   // the longest frame of its last report
    bool connected = false;
  };

  // False when kLimit devices are already connected and this is none of them.
  bool connect(const std::string& id, Device device);
  void disconnect(const std::string& id);
  void report(const std::string& id, double frame_ms, double worst_ms);
  std::size_t connected() const;

  // [{id, address, browser, width, height, frameMs, worstMs, connected}] in id order.
  nlohmann::ordered_json to_json() const;

 private:
  std::map<std::string, Device> devices_;
};

}  // namespace pokira
