/*
 * Turns text from outside into paths below a base folder, and paths back into valid UTF-8 text.
 * confined_join screens the relative path with is_refused and then rebuilds it on the base; both
 * steps use the same split, so the parts checked are the parts joined. path_inside asks the file
 * system instead and resolves links before it compares.
 */
#include "paths.hpp"

#include <optional>
#include <system_error>
#include <vector>

#include "utf8_text.hpp"

namespace pokira {
namespace {

std::optional<int> hex_digit_value(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  return std::nullopt;
}

bool is_separator(char character) { return character == '/' || character == '\\'; }

bool is_ascii_letter(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

// Both separators count, because project paths written on Windows use backslashes and a Windows
// host would read "a\..\b" as a parent step.
std::vector<std::string_view> split_at_separators(std::string_view relative) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs one step past the last character so that the final part is pushed too: "a//b" gives "a",
  // "" and "b".
  for (std::size_t index = 0; index <= relative.size(); ++index) {
    if (index == relative.size() || is_separator(relative[index])) {
      parts.push_back(relative.substr(start, index - start));
      start = index + 1;
    }
  }
  return parts;
}

bool is_refused(std::string_view relative) {
  if (relative.empty()) return true;
  // A leading separator also covers the network ("\\server", "//server") and verbatim ("\\?\", "\\.\") forms.
  if (is_separator(relative.front())) return true;
  // Catches "C:\x" and also "C:x", which has no separator after the colon.
  if (relative.size() >= 2 && is_ascii_letter(relative[0]) && relative[1] == ':') return true;
  // The file system would silently cut the name at a NUL byte and open another file than the one named.
  if (relative.find('\0') != std::string_view::npos) return true;
  for (const auto part : split_at_separators(relative)) {
    // Only a whole part counts, so names such as "..a" or "a..b" pass.
    if (part == "..") return true;
  }
  return false;
}

}  // namespace

std::string percent_decode(std::string_view bytes) {
  std::string decoded;
  decoded.reserve(bytes.size());
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    if (bytes[index] == '%' && index + 2 < bytes.size()) {
      const auto high = hex_digit_value(bytes[index + 1]);
      const auto low = hex_digit_value(bytes[index + 2]);
      if (high && low) {
        decoded.push_back(static_cast<char>(*high * 16 + *low));
        // Skips the two digits; the loop's own step skips the "%". Decoded output is not scanned
        // again, so "%2541" ends as "%41".
        index += 2;
        continue;
      }
    }
    decoded.push_back(bytes[index]);
  }
  // Checked only after all escapes are decoded, because one character may span several:
  // "%E3%81%82" is a single one.
  return to_valid_utf8(decoded);
}

Result<std::filesystem::path> confined_join(const std::filesystem::path& base, std::string_view relative) {
  if (is_refused(relative)) {
    return Error{"プロジェクトフォルダの外は扱えません: " + std::string(relative)};
  }
  auto joined = base;
  for (const auto part : split_at_separators(relative)) {
    // "a//./b" joins as a/b, and a lone "." gives the base itself.
    if (part.empty() || part == ".") continue;
    joined /= part;
  }
  return joined;
}

std::string display_path(const std::filesystem::path& path) {
  std::error_code error;
  const auto canonical = std::filesystem::canonical(path, error);
  return path_text(error ? path : canonical);
}

std::string path_text(const std::filesystem::path& path) { return to_valid_utf8(path.native()); }

std::filesystem::path current_exe_path() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe;
}

std::filesystem::path current_exe_folder() {
  const auto exe = current_exe_path();
  // An empty path from a failed lookup has no parent and ends here.
  if (!exe.has_parent_path()) return ".";
  return exe.parent_path();
}

std::optional<std::filesystem::path> path_inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code error;
  const auto real_file = std::filesystem::canonical(file, error);
  if (error) return std::nullopt;
  const auto real_folder = std::filesystem::canonical(folder, error);
  if (error) return std::nullopt;
  // With both paths canonical a textual comparison is enough: for the folder /p/assets,
  // /p/assets/a.png gives "a.png", while /p/b.png gives "../b.png" and is turned away by its first
  // part.
  const auto relative = real_file.lexically_relative(real_folder);
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return relative;
}

}  // namespace pokira
