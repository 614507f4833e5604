/*
 * Keeps the preview's devices in a map by id that never grows past kLimit entries. A device enters
 * through connect, gets its frame times from report, and stays listed with its flag cleared after
 * disconnect, so to_json still shows its last figures. No lock guards the map.
 */
#include "preview_devices.hpp"

#include <algorithm>
#include <utility>

namespace pokira {

bool PreviewDevices::connect(const std::string& id, Device device) {
  const auto found = devices_.find(id);
  const bool known = found != devices_.end();
  // A device still connected may connect again at the limit, as it takes no new place; one that
  // left needs a free place like a newcomer.
  if (!(known && found->second.connected) && connected() >= kLimit) return false;
  // Devices that left are forgotten first, so that the list cannot grow without end.
  if (!known && devices_.size() >= kLimit) std::erase_if(devices_, [](const auto& entry) { return !entry.second.connected; });
  device.connected = true;
  devices_[id] = std::move(device);
  return true;
}

void PreviewDevices::disconnect(const std::string& id) {
  if (const auto found = devices_.find(id); found != devices_.end()) found->second.connected = false;
}

void PreviewDevices::report(const std::string& id, double frame_ms, double worst_ms) {
  const auto found = devices_.find(id);
  // A report never creates an entry, so it cannot fill the list past the limit.
  if (found == devices_.end()) return;
  found->second.frame_ms = frame_ms;
  found->second.worst_ms = worst_ms;
}

std::size_t PreviewDevices::connected() const {
  return static_cast<std::size_t>(
      std::count_if(devices_.begin(), devices_.end(), [](const auto& entry) { return entry.second.connected; }));
}

nlohmann::ordered_json PreviewDevices::to_json() const {
  auto list = nlohmann::ordered_json::array();
  for (const auto& [id, device] : devices_) {
    list.push_back({{"id", id},
                    {"address", device.address},
                    {"browser", device.browser},
                    {"width", device.width},
                    {"height", device.height},
                    {"frameMs", device.frame_ms},
                    {"worstMs", device.worst_ms},
                    {"connected", device.connected}});
  }
  return list;
}

}  // namespace pokira
