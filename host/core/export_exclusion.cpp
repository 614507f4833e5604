/*
 * Tells by name what an export leaves out, with separate rules for folders and files, so a file
 * named "tools" is kept.
 */
#include "export_exclusion.hpp"

#include "file_extension.hpp"
#include "temporary_name.hpp"

namespace pokira {

bool is_excluded(std::string_view name, bool is_folder) {
  if (name == ".pokira" || is_temporary_name(name)) return true;
  if (is_folder) return name == "tools" || name == "recordings";
  return has_extension_among(name, {"csv", "mjs", "md", "ts", "map"});
}

}  // namespace pokira
