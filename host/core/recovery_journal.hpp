#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "result.hpp"

namespace pokira {

// The studio's journal of unsaved edits: .pokira/recovery/journal.json below the project, written
// atomically a few seconds after the last change and removed by a save, so that edits survive a
// crash, a killed process or a power cut. It lives under .pokira, which exports and backups leave out.
std::filesystem::path recovery_journal_relative();

Result<std::monostate> write_recovery_journal(const std::filesystem::path& base, std::string_view text);

// Removing a journal that is not there succeeds.
Result<std::monostate> clear_recovery_journal(const std::filesystem::path& base);

// The journal's text when it is newer than every document of the project (project.json and the files
// of scenes/); nothing when there is none, or when the documents changed after it was written (by a
// save of another studio, a checkout), since restoring it would then undo that change.
Result<std::optional<std::string>> read_recovery_journal(const std::filesystem::path& base);

}  // namespace pokira
