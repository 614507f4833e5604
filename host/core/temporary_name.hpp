#pragma once

#include <string>
#include <string_view>

#include "file_descriptor.hpp"
#include "result.hpp"

namespace pokira {

// The host writes every file (and the check build's data folder) under a temporary name beside its
// target and renames it into place when complete:
// "." + target + ".pokira-" + run token + "." + process id + "." + n + ".tmp". The run token (sixteen
// hexadecimal digits drawn once per process) marks the name as the host's own; the process id tells
// whether its writer is still running.
std::string temporary_name_for(std::string_view target_name);

bool is_temporary_name(std::string_view name);

// A temporary name whose writing process has ended.
bool is_stale_temporary_name(std::string_view name);

// A name of ours alone does not prove that the host made what lies there: a folder under a temporary
// name is the host's only while it holds this mark, which the host puts in each folder it makes or
// moves aside under such a name (and takes out of a staged folder just before it goes into place).
inline constexpr char kTemporaryFolderMark[] = ".pokira-temporary";
Result<std::monostate> mark_temporary_folder(const FileDescriptor& parent, const std::string& name);
void unmark_temporary_folder(const FileDescriptor& parent, const std::string& name);

// Removes what the host can prove it left under name: a regular file, or a folder holding the mark
// with everything in it. Anything else (a folder without the mark, a link) is left alone.
void remove_temporary_at(const FileDescriptor& folder, const std::string& name);

// The same for every stale temporary name directly in the open folder; failures are left for the
// next try.
void remove_stale_temporaries(const FileDescriptor& folder);

}  // namespace pokira
