#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "result.hpp"
#include "save_marker.hpp"

namespace pokira {

// The studio's journal of unsaved edits: .pokira/recovery/journal.json below the project, written
// atomically a few seconds after a change and removed once a save has completed, so that edits survive
// a crash, a killed process or a power cut. It lives under .pokira, which exports and backups leave out.
std::filesystem::path recovery_journal_relative();

Result<std::monostate> write_recovery_journal(const std::filesystem::path& base, std::string_view text);

// Removing a journal that is not there succeeds.
Result<std::monostate> clear_recovery_journal(const std::filesystem::path& base);

// What the studio finds at an open: the journal's text, the save generation of the project (the page
// offers a journal only when it was written on top of that generation, or when a save was cut short)
// and what a cut-short save left. Modification times play no part: a clock set wrong, a copied
// folder or a save that stopped half-way would make them lie.
struct RecoveryState {
  std::optional<std::string> journal;
  std::uint64_t generation = 0;
  std::optional<InterruptedSave> interrupted;
};
Result<RecoveryState> read_recovery_state(const std::filesystem::path& base);

}  // namespace pokira
