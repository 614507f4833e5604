#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include <gio/gio.h>
#include <nlohmann/json.hpp>

#include "gtk_ptr.hpp"
#include "project_changes.hpp"

namespace pokira {

// Watches the project folder where the studio's files live (project.json, scenes/, assets/ and the
// folders below it, fonts/, audio/ and below) with GLib's file monitors, and reports each settled batch
// of changes made by other programs. Main thread only.
class ProjectWatch {
 public:
  using Report = std::function<void(const nlohmann::ordered_json& batch)>;
  ProjectWatch(const OwnWrites& own, Report report) : own_(own), report_(std::move(report)) {}
  ProjectWatch(const ProjectWatch&) = delete;
  ProjectWatch& operator=(const ProjectWatch&) = delete;
  ~ProjectWatch();

  // Starts over on this folder, forgetting the one watched before.
  void watch(const std::filesystem::path& root);

 private:
  void add_folder(const std::filesystem::path& folder, bool below);
  void changed(GFile* file, GFile* other, GFileMonitorEvent event);
  void note(const std::filesystem::path& path, bool gone);
  void flush();

  const OwnWrites& own_;
  Report report_;
  std::filesystem::path root_;
  std::vector<GObjectPtr<GFileMonitor>> monitors_;
  // The files changed since the last report, each with whether it is gone now.
  std::map<std::filesystem::path, bool> pending_;
  ChangeBatch batch_;
  guint flush_ = 0;
};

}  // namespace pokira
