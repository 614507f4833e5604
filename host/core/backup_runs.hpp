#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "result.hpp"

namespace pokira {

// What one backup run holds, as the studio's "以前の版" lists it: the run's folder name, the Unix time
// its name begins with (when it does), the files below it by project-relative path, and what could
// not be read (a link, a pipe, an unreadable folder) with the reason.
struct BackupRun {
  std::string name;
  std::optional<long long> time;
  std::vector<std::string> files;
  std::vector<std::string> unreadable;
  bool automatic = false;  // made by an autosave rather than by the author's own save
};

// The backup runs of the project, newest first. Reached through the project's confined root, so a
// linked .pokira or backups folder lists nothing.
Result<std::vector<BackupRun>> list_backup_runs(const std::filesystem::path& project);

// {name, time, files, unreadable, automatic} for each run.
nlohmann::ordered_json backup_runs_json(const std::vector<BackupRun>& runs);

// The text of one file of one run; run must be a single folder name and relative a project-relative path.
Result<std::string> read_backup_file(const std::filesystem::path& project, const std::string& run, const std::string& relative);

}  // namespace pokira
