/*
 * Runs the asset scan on temporary project folders and compares the returned manifest,
 * manifest.json, fonts.json and the log with exact texts. Images are mostly short made-up headers,
 * because the scan is expected to take the width and height from the first bytes. The fixture
 * holds one project and one log per test, and its rescan helper empties the log before each run.
 * Further tests cover repeated runs, empty or absent folders, an output that cannot be written,
 * and real icons when the machine has them.
 */
#include "asset_scan.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "os_error.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;

// Writes the highest byte first, the order PNG uses for its numbers: 1920 becomes 00 00 07 80. The
// braces build a string of exactly four characters, so zero bytes are kept.
std::string big_endian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// The signature and IHDR chunk of a PNG of that size, followed by a little of what comes next.
std::string png_header(std::uint32_t width, std::uint32_t height) {
  // The explicit lengths 16 and 5 keep the zero bytes inside the literals, where a plain C string
  // would end. Signature, chunk length and chunk name fill bytes 0 to 15, the width 16 to 19 and
  // the height 20 to 23.
  return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + big_endian(width) + big_endian(height) +
         std::string("\x08\x06\0\0\0", 5);
}

// The start of a JFIF file, as a camera or an editor writes it.
const std::string jpeg_start = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20) +
                               std::string("\xFF\xDB\0\x43\0\x08\x06\x06", 8);

class AssetScan : public ::testing::Test {
 protected:
  Result<std::string> rescan() {
    // Only the text of the latest run stays in the log, so a test that scans twice checks the
    // second run alone.
    log_.str("");
    return rescan_assets(project_.path(), log_);
  }

  TempFolder project_;
  std::ostringstream log_;
};

TEST_F(AssetScan, WritesTheManifestAndFontsTextsByteForByte) {
  project_.write("assets/kiln/bg.png", png_header(1920, 1080));
  // The largest 32-bit value must appear as 4294967295 in the manifest; passing through a signed
  // 32-bit number would turn it into -1.
  project_.write("assets/kiln/fire.png", png_header(64, 4294967295u));
  project_.write("assets/Wheel/Clay Pot.PNG", png_header(300, 200));
  project_.write("assets/logo.png", png_header(1, 2));
  project_.write("assets/kiln/deep/smoke.png", png_header(10, 20));
  project_.write("assets/kiln/notes.psd", "layers");
  // The height ends at byte 24, so a cut at 23 loses its last byte and the file has to be skipped.
  project_.write("assets/kiln/broken.png", png_header(5, 5).substr(0, 23));
  // At 28 bytes this is long enough to hold both size fields, so it is the JPEG content under a
  // .png name that must get it skipped, not its length.
  project_.write("assets/kiln/photo.png", jpeg_start);
  // Hidden files and folders are passed over silently: neither of these two appears in the
  // manifest or in the log line.
  project_.write("assets/.cache/hidden.png", png_header(9, 9));
  project_.write("assets/.hidden.png", png_header(9, 9));
  // The quotes must come out escaped in the JSON, while the kanji stays as plain UTF-8.
  project_.write("assets/say \"\u7AAF\".png", png_header(3, 4));
  project_.write("fonts/Noto Sans JP.woff2", "font");
  project_.write("fonts/Mono.TTF", "font");
  project_.write("fonts/readme.txt", "not a font");
  project_.write("fonts/nested/Inner.otf", "not listed: the folder is not entered");

  const auto manifest = rescan();
  ASSERT_TRUE(manifest.ok()) << manifest.error();
  // Records are ordered by the bytes of their id, which puts "Wheel" before "kiln". The id is the
  // path below assets without its extension, the scene is the first folder only, so
  // kiln/deep/smoke belongs to "kiln", and an image directly in assets has an empty scene.
  const std::string expected_manifest = R"([
  {
    "id": "Wheel/Clay Pot",
    "scene": "Wheel",
    "name": "Clay Pot",
    "src": "assets/Wheel/Clay Pot.PNG",
    "w": 300,
    "h": 200
  },
  {
    "id": "kiln/bg",
    "scene": "kiln",
    "name": "bg",
    "src": "assets/kiln/bg.png",
    "w": 1920,
    "h": 1080
  },
  {
    "id": "kiln/deep/smoke",
    "scene": "kiln",
    "name": "smoke",
    "src": "assets/kiln/deep/smoke.png",
    "w": 10,
    "h": 20
  },
  {
    "id": "kiln/fire",
    "scene": "kiln",
    "name": "fire",
    "src": "assets/kiln/fire.png",
    "w": 64,
    "h": 4294967295
  },
  {
    "id": "logo",
    "scene": "",
    "name": "logo",
    "src": "assets/logo.png",
    "w": 1,
    "h": 2
  },
  {
    "id": "say \"窯\"",
    "scene": "",
    "name": "say \"窯\"",
    "src": "assets/say \"窯\".png",
    "w": 3,
    "h": 4
  }
]
)";
  EXPECT_EQ(manifest.value(), expected_manifest);
  EXPECT_EQ(read_text(project_.path() / "manifest.json"), expected_manifest);
  // The family is the file name without its extension, and the extension counts in either case.
  // The text file and the font in the nested folder are left out without a log entry.
  EXPECT_EQ(read_text(project_.path() / "fonts.json"), R"([
  {
    "family": "Mono",
    "src": "fonts/Mono.TTF"
  },
  {
    "family": "Noto Sans JP",
    "src": "fonts/Noto Sans JP.woff2"
  }
]
)");
  const auto assets = (project_.path() / "assets").native();
  // The skipped files share one line, joined by " / ". An unreadable PNG is given with its reason
  // and full path, a file of another kind by its name alone.
  EXPECT_EQ(log_.str(), "素材の走査で飛ばしたもの: PNG として読めません: " + assets + "/kiln/broken.png / notes.psd / " +
                            "PNG として読めません: " + assets + "/kiln/photo.png\n");
}

TEST_F(AssetScan, GivesTheSameFilesOnASecondRun) {
  project_.write("assets/b/two.png", png_header(2, 2));
  project_.write("assets/a/one.png", png_header(1, 1));
  project_.write("fonts/f.woff", "font");
  ASSERT_TRUE(rescan().ok());
  // Both texts are kept from the first run, before the second one writes the files again.
  const auto manifest = read_text(project_.path() / "manifest.json");
  const auto fonts = read_text(project_.path() / "fonts.json");
  ASSERT_TRUE(rescan().ok());
  EXPECT_EQ(read_text(project_.path() / "manifest.json"), manifest);
  EXPECT_EQ(read_text(project_.path() / "fonts.json"), fonts);
  EXPECT_EQ(log_.str(), "") << "nothing skipped, no line written";
}

TEST_F(AssetScan, WritesEmptyListsForEmptyFolders) {
  project_.make_folder("assets");
  project_.make_folder("fonts");
  const auto manifest = rescan();
  ASSERT_TRUE(manifest.ok()) << manifest.error();
  // The two empty lists differ on purpose in this check: the manifest keeps a blank line between
  // its brackets, while fonts.json is a bare pair.
  EXPECT_EQ(manifest.value(), "[\n\n]\n");
  EXPECT_EQ(read_text(project_.path() / "fonts.json"), "[]\n");

  // This call removes only an empty folder, which fonts still is here. fonts.json lies in the
  // project root and is not touched by it.
  std::filesystem::remove(project_.path() / "fonts");
  ASSERT_TRUE(rescan().ok());
  EXPECT_EQ(read_text(project_.path() / "fonts.json"), "[]\n") << "no fonts folder";
}

TEST_F(AssetScan, FailsWithoutAnAssetsFolderAndWritesNothing) {
  // A plain file named assets counts as no folder. The failure must come before either output is
  // created.
  project_.write("assets", "a file, not a folder");
  const auto manifest = rescan();
  ASSERT_FALSE(manifest.ok());
  EXPECT_EQ(manifest.error(), "素材フォルダがありません: " + (project_.path() / "assets").native());
  EXPECT_FALSE(std::filesystem::exists(project_.path() / "manifest.json"));
  EXPECT_FALSE(std::filesystem::exists(project_.path() / "fonts.json"));
}

TEST_F(AssetScan, ReportsAManifestItCannotWrite) {
  project_.write("assets/a.png", png_header(1, 1));
  // Writing the inner file creates a folder called manifest.json, so the scan meets EISDIR when it
  // wants to write there. The missing fonts.json shows that fonts are not written once the
  // manifest has failed.
  project_.write("manifest.json/inside", "a folder where the manifest belongs");
  const auto manifest = rescan();
  ASSERT_FALSE(manifest.ok());
  EXPECT_EQ(manifest.error(), "manifest.json を書けません: " + os_error_text(EISDIR));
  EXPECT_FALSE(std::filesystem::exists(project_.path() / "fonts.json"));
}

// Icons of the Adwaita theme, which GTK pulls in: real PNG files, sized as their folder says.
std::vector<std::filesystem::path> theme_icons() {
  std::vector<std::filesystem::path> icons;
  for (const auto* size : {"16x16", "48x48", "256x256"}) {
    const auto folder = std::filesystem::path("/usr/share/icons/Adwaita") / size / "legacy";
    std::error_code error;
    // The error code overloads keep a missing theme folder from throwing: the error is set and the
    // loop body is not entered.
    for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
      if (entries->path().extension() == ".png" && entries->is_regular_file()) {
        icons.push_back(entries->path());
        // One icon for each size is enough, so at most three paths are returned. Directory order
        // is unspecified, so which icon is picked can differ between machines.
        break;
      }
    }
  }
  return icons;
}

TEST_F(AssetScan, ReadsTheSizeOfRealPngFiles) {
  const auto icons = theme_icons();
  if (icons.empty()) GTEST_SKIP() << "no Adwaita icons installed";
  for (const auto& icon : icons) {
    // The icon path ends in 48x48/legacy/name.png, so two steps up give "48x48". That name also
    // becomes the copy's file name, which keeps the copies apart.
    const auto size = icon.parent_path().parent_path().filename().string();
    std::filesystem::create_directories(project_.path() / "assets/icons");
    std::filesystem::copy_file(icon, project_.path() / "assets/icons" / (size + ".png"));
  }
  project_.write("assets/icons/renamed.png", jpeg_start + std::string(200, '\x55'));

  const auto manifest = rescan();
  ASSERT_TRUE(manifest.ok()) << manifest.error();
  for (const auto& icon : icons) {
    const auto size = icon.parent_path().parent_path().filename().string();
    // The icons are square, so the part before the x serves as both width and height: "48x48"
    // gives 48.
    const auto edge = size.substr(0, size.find('x'));
    // The record is searched for as a fragment, since only some sizes may be installed. The line
    // break after each number keeps 16 from matching the start of a longer one.
    const std::string record = "    \"id\": \"icons/" + size + "\",\n    \"scene\": \"icons\",\n    \"name\": \"" + size +
                               "\",\n    \"src\": \"assets/icons/" + size + ".png\",\n    \"w\": " + edge +
                               ",\n    \"h\": " + edge + "\n";
    EXPECT_NE(manifest.value().find(record), std::string::npos) << record << "\nin\n" << manifest.value();
  }
  EXPECT_EQ(manifest.value().find("renamed"), std::string::npos);
  EXPECT_EQ(log_.str(), "素材の走査で飛ばしたもの: PNG として読めません: " +
                            (project_.path() / "assets/icons/renamed.png").native() + "\n");
}

}  // namespace
}  // namespace pokira
