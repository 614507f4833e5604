/*
 * Brings picture files into a project's asset folder and reports what became of each.
 * import_pictures opens the group folder once, lets an Importer take the sources one after
 * another, and rescans the manifest at the end if a picture came in. Within the Importer, take
 * sends files and folder entries alike to take_file, which reads, checks, converts, names and
 * writes one picture. Pictures, notes and refusals gather in one shared result, so a refused file
 * does not stop those after it.
 */
#include "picture_import.hpp"

#include <algorithm>
#include <optional>
#include <regex>
#include <system_error>

#include "asset_scan.hpp"
#include "confined_root.hpp"
#include "file_extension.hpp"
#include "file_read.hpp"
#include "file_write.hpp"
#include "folder_listing.hpp"
#include "paths.hpp"
#include "picture_header.hpp"

namespace pokira {
namespace {

bool is_id_character(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
         (character >= '0' && character <= '9') || character == '_' || character == '-';
}

bool is_picture_name(const std::filesystem::path& name) {
  const auto extension = ascii_lowercase(extension_of(name.native()));
  return std::any_of(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                     [&](const char* picture) { return extension == picture; });
}

// The index of a name of the picture naming rule: scene group, window, part and two digits.
std::optional<unsigned> naming_rule_index(const std::string& stem) {
  static const std::regex rule("^(common|s[0-9]+)_[A-Za-z0-9]+_[A-Za-z_]+_([0-9]{2})$", std::regex::icase);
  std::smatch match;
  if (!std::regex_match(stem, match, rule)) return std::nullopt;
  // "s1_win1_hand_02" gives 2; the pattern guarantees two digits, so the conversion cannot fail.
  return static_cast<unsigned>(std::stoul(match[2].str()));
}

std::string quoted(const std::string& name) { return "「" + name + "」"; }

// Holds the state of one import. The base path and the converter are kept by reference and must
// outlive the object, while the folder descriptor is owned and serves every write.
class Importer {
 public:
  Importer(const std::filesystem::path& base, std::string group, FileDescriptor folder, const PngConverter& to_png)
      : base_(base), group_(std::move(group)), folder_(std::move(folder)), to_png_(to_png) {}

  void take(const std::filesystem::path& source) {
    std::error_code error;
    // A link to a folder is not reported as a directory here, so it takes the file route rather
    // than being walked. A source whose status cannot be read goes that way too, and opening it
    // supplies the refusal text.
    const auto status = std::filesystem::symlink_status(source, error);
    if (!error && status.type() == std::filesystem::file_type::directory) {
      take_folder(source);
      return;
    }
    const auto name = path_text(source.filename());
    const auto root = ConfinedRoot::open(source.parent_path());
    if (!root) {
      refuse(name, root.error());
      return;
    }
    take_file(root.value().open_file(source.filename()), source, name);
  }

  // Moves the result out, so it can only be called on an importer that is given up, after the last
  // take.
  PictureImport done() && { return std::move(result_); }

 private:
  // The pictures directly inside; the folders within are not walked.
  void take_folder(const std::filesystem::path& source) {
    const auto folder_name = path_text(source.filename());
    const auto root = ConfinedRoot::open(source);
    // A failed open is turned into a failed listing, so that the one check below handles both.
    auto entries = root ? root.value().list("") : Result<std::vector<ConfinedRoot::Entry>>(Error{root.error()});
    if (!entries) {
      refuse(folder_name, entries.error());
      return;
    }
    sort_by_name(entries.value());
    const auto before = result_.pictures.size();
    for (const auto& entry : entries.value()) {
      // Hidden files and other file types are passed over silently; a picture name that the
      // listing marked as skipped is refused with its reason.
      if (is_hidden_name(entry.name) || !is_picture_name(entry.name)) continue;
      const auto name = folder_name + "/" + path_text(entry.name);
      if (entry.kind == ConfinedRoot::Entry::Kind::Skipped) {
        refuse(name, entry.skip_reason);
      } else if (entry.kind == ConfinedRoot::Entry::Kind::File) {
        take_file(root.value().open_file(entry.name), source / entry.name, name);
      }
    }
    // Counts what this folder added, including project pictures used where they are. If all its
    // pictures were refused, the folder gets a refusal of its own besides theirs.
    const auto count = result_.pictures.size() - before;
    if (count == 0) {
      refuse(folder_name, "取り込める画像がありません（フォルダの中は一段目だけを見ます）");
    } else {
      result_.notes.push_back("フォルダ" + quoted(folder_name) + "から画像を" + std::to_string(count) + "枚取り込みました");
    }
  }

  void take_file(const Result<FileDescriptor>& file, const std::filesystem::path& source, const std::string& name) {
    if (!file) return refuse(name, file.error());
    const auto bytes = read_open_file(file.value(), kPictureFileLimit);
    if (!bytes) return refuse(name, bytes.error());
    const auto header = picture_header(bytes.value());
    if (!header) return refuse(name, "画像として読めません（取り込めるのは PNG・JPEG・WebP です）");
    auto size = header->size;
    // The header readers pass a zero size on, so it has to be stopped here.
    if (size.width == 0 || size.height == 0) return refuse(name, "画像として読めません（大きさが 0 です）");
    // Judged from the header, before the converter decodes anything: a side of 8192 passes, 8193
    // is refused.
    if (size.width > kPictureSideLimit || size.height > kPictureSideLimit) {
      return refuse(name, "大きすぎます（" + std::to_string(size.width) + "×" + std::to_string(size.height) +
                              " px。絵の一辺は " + std::to_string(kPictureSideLimit) + " px までです）");
    }
    // Both the content and the file name must say PNG, because the id is made by cutting four
    // characters, ".png", off the path: "wheel/spoke.png" becomes "wheel/spoke".
    if (header->format == PictureFormat::Png && has_extension_among(source.native(), {"png"})) {
      if (const auto relative = path_inside(source, base_ / "assets")) {
        const auto text = path_text(relative->generic_string());
        result_.pictures.push_back({text.substr(0, text.size() - 4), name, size.width, size.height});
        result_.notes.push_back(quoted(name) + "はプロジェクトの素材なので、その場所のまま使います");
        return;
      }
    }
    std::string png;
    if (header->format == PictureFormat::Png) {
      png = bytes.value();
    } else {
      auto converted = to_png_(bytes.value());
      if (!converted) return refuse(name, converted.error());
      // A photo turned upright has its sides swapped; the size is the picture's as stored.
      const auto stored_size = png_size(converted.value());
      if (!stored_size) return refuse(name, "PNG に変換できません");
      size = *stored_size;
      png = std::move(converted.value());
    }
    const auto stem = picture_stem(source.stem().native());
    // The free name is looked up just before each write, so pictures stored earlier in the same
    // import count as taken.
    const auto stored = free_name(stem);
    if (const auto written = write_file_atomically_at(folder_, stored, png); !written) {
      return refuse(name, written.error());
    }
    // The id follows the name actually stored, without its ".png": "cat_2.png" in the group "pets"
    // becomes "pets/cat_2".
    const auto id_stem = stored.substr(0, stored.size() - 4);
    result_.pictures.push_back({group_.empty() ? id_stem : group_ + "/" + id_stem, name, size.width, size.height});
    std::vector<std::string> done;
    if (header->format != PictureFormat::Png) done.push_back(" PNG に変換し");
    // A changed extension alone is no renaming: "photo.jpg" stored as "photo.png" adds nothing
    // here, while "my photo.jpg" stored as "my_photo.png" does.
    if (stored != path_text(source.stem()) + ".png") done.push_back("名前を" + quoted(stored) + "にし");
    if (!done.empty()) {
      std::string note = quoted(name) + "は";
      // Each step ends in a verb stem, so they can be joined with "、" and closed by the "て" below.
      // The last one is recognised by its address, which is why the loop must not copy the
      // strings.
      for (const auto& step : done) note += step + (&step == &done.back() ? "" : "、");
      result_.notes.push_back(note + "て取り込みました");
    }
  }

  // A name of the naming rule ("s1_win1_hand_02") stays one when taken, by its next free index, so that
  // the picker still ranks it for its part; any other name gets "_2", "_3", … after its stem.
  std::string free_name(const std::string& stem) const {
    const auto folder = group_.empty() ? base_ / "assets" : base_ / "assets" / group_;
    auto name = stem + ".png";
    if (!something_exists_at(folder / name)) return name;
    if (const auto index = naming_rule_index(stem)) {
      const auto prefix = stem.substr(0, stem.size() - 2);
      // If "s1_win1_hand_02" is taken, "_03" is tried next, up to "_99". When none is free, the
      // loop below carries on with "s1_win1_hand_02_2".
      for (auto number = *index + 1; number <= 99; ++number) {
        name = prefix + (number < 10 ? "0" : "") + std::to_string(number) + ".png";
        if (!something_exists_at(folder / name)) return name;
      }
    }
    for (unsigned number = 2;; ++number) {
      name = stem + "_" + std::to_string(number) + ".png";
      if (!something_exists_at(folder / name)) return name;
    }
  }

  void refuse(const std::string& name, const std::string& reason) { result_.refused.push_back(name + ": " + reason); }

  const std::filesystem::path& base_;
  const std::string group_;
  const FileDescriptor folder_;
  const PngConverter& to_png_;
  PictureImport result_;
};

}  // namespace

// Works byte by byte, so a character of several bytes is one run of foreign bytes and gives a
// single "_". "しろ いぬ (2)" first becomes "_2_" and is then trimmed. Underscores already in the name
// are kept: "a__b" stays as it is.
std::string picture_stem(std::string_view stem) {
  std::string result;
  for (const char character : stem) {
    if (is_id_character(character)) {
      result += character;
    } else if (result.empty() || result.back() != '_') {
      result += '_';
    }
  }
  const auto first = result.find_first_not_of('_');
  // Nothing but "_" is left, or the stem was empty, so there is no range to cut out.
  if (first == std::string::npos) return "picture";
  return result.substr(first, result.find_last_not_of('_') - first + 1);
}

Result<PictureImport> import_pictures(const std::filesystem::path& base, const std::string& group,
                                      const std::vector<std::filesystem::path>& sources, const PngConverter& to_png,
                                      std::ostream& log) {
  // A group is accepted only if picture_stem leaves it unchanged. "a/b" would become "a_b" and is
  // refused, which keeps a group to one folder level. The empty group means the assets folder
  // itself.
  if (!group.empty() && (picture_stem(group) != group)) return Error{"素材グループの名前に使えない文字があります: " + group};
  const auto root = ConfinedRoot::open(base);
  if (!root) return Error{root.error()};
  // The group folder must be a real folder of the project, or the copies would land where a link leads.
  auto folder = root.value().open_folder(std::filesystem::path("assets") / group, true);
  if (!folder) return Error{folder.error()};
  Importer importer(base, group, std::move(folder.value()), to_png);
  // The order matters when two sources reduce to the same stem: the first gets the plain name, the
  // later one a numbered name.
  for (const auto& source : sources) importer.take(source);
  auto result = std::move(importer).done();
  if (!result.pictures.empty()) {
    auto manifest = rescan_assets(base, log);
    // The pictures are already stored by now, so an error here reports a failed rescan and does
    // not undo the copies.
    if (!manifest) return Error{manifest.error()};
    result.manifest = std::move(manifest.value());
  }
  return result;
}

}  // namespace pokira
