#include "folder_zip.hpp"

#include <zip.h>

#include <memory>
#include <string>
#include <system_error>
#include <variant>

#include "file_extension.hpp"
#include "folder_listing.hpp"
#include "os_error.hpp"
#include "paths.hpp"
#include "temporary_name.hpp"
#include "utf8_text.hpp"

namespace pokira {
namespace {

// libzip's default is the slowest level; scripts and documents shrink nearly as much at the fastest,
// which keeps the web export within a few tenths of the time of a check build.
constexpr zip_uint32_t kDeflateLevel = 1;

struct ArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

// Text shrinks to a fraction; pictures, fonts and sounds are compressed already or, as WAV, gain too
// little for the time deflating them takes, so they are stored as they are.
bool is_text(std::string_view name) {
  return has_extension_among(name, {"html", "js", "mjs", "css", "json", "txt", "csv", "svg", "xml"});
}

// A system failure (a full disk, a vanished file) is told by the system's error class; what only
// libzip knows keeps its own text, after a sentence saying what failed.
std::string failure_text(zip_error_t* error) {
  if (zip_error_system_type(error) == ZIP_ET_SYS) return os_error_text(zip_error_code_system(error));
  return std::string("zip を作る処理に失敗しました（") + zip_error_strerror(error) + "）";
}

std::string open_failure(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = failure_text(&error);
  zip_error_fini(&error);
  return text;
}

class FolderZip {
 public:
  explicit FolderZip(zip_t* archive) : archive_(archive) {}

  Result<std::monostate> add_folder(const std::filesystem::path& folder, const std::string& prefix) {
    const auto entries = sorted_folder_entries(folder);
    if (!entries) return Error{entries.error()};
    for (const auto& entry : entries.value()) {
      const std::string name = prefix + entry.path().filename().native();
      // The mark that makes a staging folder the host's own is no part of what it stages.
      if (name == kTemporaryFolderMark) continue;
      // A web server maps addresses to names as UTF-8, and so do the readers of the zip's UTF-8 flag.
      if (!is_valid_utf8(name)) return Error{"zip に入れられない名前です（UTF-8 ではありません）: " + path_text(name)};
      std::error_code error;
      const auto status = entry.symlink_status(error);
      if (error) return Error{os_error_text(error)};
      if (std::filesystem::is_directory(status)) {
        if (zip_dir_add(archive_, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) return failure();
        if (auto added = add_folder(entry.path(), name + "/"); !added) return added;
      } else if (std::filesystem::is_regular_file(status)) {
        if (auto added = add_file(entry.path(), name); !added) return added;
      }
    }
    return std::monostate{};
  }

 private:
  Result<std::monostate> add_file(const std::filesystem::path& file, const std::string& name) {
    zip_source_t* source = zip_source_file(archive_, file.c_str(), 0, 0);
    if (source == nullptr) return failure();
    const auto index = zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      return failure();
    }
    const auto method = is_text(name) ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), method, kDeflateLevel) != 0) return failure();
    return std::monostate{};
  }

  Error failure() const { return Error{failure_text(zip_get_error(archive_))}; }

  zip_t* archive_;
};

void report_progress(zip_t*, double share, void* receiver) {
  (*static_cast<const std::function<void(double)>*>(receiver))(share);
}

}  // namespace

Result<std::uint64_t> write_folder_zip(const std::filesystem::path& folder, const std::filesystem::path& target,
                                       const std::function<void(double share)>& progress) {
  int code = 0;
  Archive archive(zip_open(target.c_str(), ZIP_CREATE | ZIP_EXCL, &code));
  if (!archive) return Error{open_failure(code)};
  if (auto added = FolderZip(archive.get()).add_folder(folder, ""); !added) return Error{added.error()};
  zip_register_progress_callback_with_state(archive.get(), 0.01, report_progress, nullptr,
                                            const_cast<std::function<void(double)>*>(&progress));
  // libzip writes the archive into a temporary file beside the target and renames it only when
  // complete; on failure the archive stays open and is discarded, which removes that file.
  if (zip_close(archive.get()) != 0) return Error{failure_text(zip_get_error(archive.get()))};
  archive.release();
  std::error_code error;
  const auto size = std::filesystem::file_size(target, error);
  if (error) return Error{os_error_text(error)};
  return static_cast<std::uint64_t>(size);
}

}  // namespace pokira
