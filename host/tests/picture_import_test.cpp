/*
 * Builds tiny picture headers byte by byte, then checks how their size is read, how file names
 * become identifiers and how pictures are imported into a project. The builders give just enough
 * bytes for a size to be found, followed by filler that no decoder could use. The fixture holds a
 * destination project, a separate folder for sources and a fake converter that records its input
 * and answers with a fixed 30×20 PNG. Tests write their sources, call run, then compare the
 * returned result with what lies on disk. The refusal cases reuse the fixture and may swap the
 * converter before running.
 */
#include "picture_import.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "picture_header.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;

// Puts the most significant byte first, the order PNG uses for its sizes: 640 is 0x00000280 and
// becomes 00 00 02 80.
std::string big_endian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// The tail stands where the image chunks would be. Tests vary it to tell apart files that could
// otherwise have the same bytes.
std::string png(std::uint32_t w, std::uint32_t h, const std::string& tail = "pixels") {
  // The explicit length 16 keeps the zero bytes, at which a plain literal would end: 8 of
  // signature, 4 of chunk length and 4 of "IHDR". Width then starts at offset 16 and height at 20.
  return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + big_endian(w) + big_endian(h) + tail;
}

// An APP0 segment before the frame header, as cameras write them.
std::string jpeg(std::uint16_t w, std::uint16_t h) {
  // The segment length 0x0010 counts its own two bytes but not the FF E0 marker, so a reader
  // standing at the length skips 16 bytes and lands on the frame header at offset 20.
  std::string bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
  // FF C0 opens a baseline frame header; 0x0011 is its length and 08 the bits per sample, which
  // stand before the size.
  bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
  // JPEG stores height before width, the reverse of the parameter order here.
  bytes += {static_cast<char>(h >> 8), static_cast<char>(h), static_cast<char>(w >> 8), static_cast<char>(w)};
  return bytes + std::string(12, '\x01');
}

// Both length fields stay zero, so these bytes suit only a reader that does not depend on them.
// The body starts at offset 20, and the zeros after it keep a short body from being the end of the
// input.
std::string webp(const std::string& chunk, const std::string& body) {
  return "RIFF" + std::string(4, '\0') + "WEBP" + chunk + std::string(4, '\0') + body + std::string(16, '\0');
}

TEST(PictureHeader, ReadsTheSizeOfEveryKindWithoutDecoding) {
  struct Case {
    std::string name;
    std::string bytes;
    // No format means that no header may be found; the sizes below then stay 0 and are not
    // compared.
    std::optional<PictureFormat> format;
    std::uint32_t w = 0, h = 0;
  };
  // The lossy sizes are little-endian: 80 02 is 0x0280 = 640 and E0 01 is 480. The extended form
  // stores 24-bit sizes less one, so 1F 4E 00 is 19999 and means 20000. The cut JPEG keeps 24
  // bytes, its APP0 segment plus FF C0 00 11, and so ends just before the size.
  const std::vector<Case> cases = {
      {"png", png(640, 480), PictureFormat::Png, 640, 480},
      {"jpeg_after_app0", jpeg(1200, 900), PictureFormat::Jpeg, 1200, 900},
      {"webp_lossy", webp("VP8 ", std::string("\0\0\0\x9D\x01\x2A\x80\x02\xE0\x01", 10)), PictureFormat::Webp, 640, 480},
      // 14-bit width - 1 and height - 1 packed after the signature byte: 99 × 50
      {"webp_lossless", webp("VP8L", std::string("\x2F\x62\x40\x0C\x00", 5)), PictureFormat::Webp, 99, 50},
      {"webp_extended", webp("VP8X", std::string("\0\0\0\0\x1F\x4E\x00\x1F\x4E\x00", 10)), PictureFormat::Webp,
       20000, 20000},
      {"jpeg_cut_before_its_frame", jpeg(10, 10).substr(0, 24), std::nullopt},
      {"text", "not a picture at all, just words", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto header = picture_header(c.bytes);
    // Asserting that both are present or both absent makes the two dereferences below valid once
    // the absent case has been skipped.
    ASSERT_EQ(header.has_value(), c.format.has_value()) << c.name;
    if (!header) continue;
    EXPECT_EQ(header->format, *c.format) << c.name;
    EXPECT_EQ(header->size.width, c.w) << c.name;
    EXPECT_EQ(header->size.height, c.h) << c.name;
  }
}

// A run of other characters becomes one underscore between kept parts and vanishes at either end:
// in "wheel spoke (2)" the " (" gives one underscore and the final ")" none. A hyphen is kept, and
// a name with nothing left falls back to "picture".
TEST(PictureStem, KeepsIdentifierCharactersAndTurnsTheRestIntoOneUnderscore) {
  EXPECT_EQ(picture_stem("s1_win1_hand_02"), "s1_win1_hand_02");
  EXPECT_EQ(picture_stem("wheel spoke (2)"), "wheel_spoke_2");
  EXPECT_EQ(picture_stem("しろ いぬ-1"), "-1");
  EXPECT_EQ(picture_stem("a.b:c"), "a_b_c");
  EXPECT_EQ(picture_stem("絵"), "picture");
}

// Shared setup for the import tests. The group defaults to "wheel", and stored() looks at that
// group's folder whatever group was passed to run.
class ImportPictures : public ::testing::Test {
 protected:
  Result<PictureImport> run(const std::vector<std::filesystem::path>& sources, const std::string& group = "wheel") {
    return import_pictures(project_.path(), group, sources, converter_, log_);
  }

  // The names in the group's folder, temporary ones included.
  std::vector<std::string> stored() const {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code given, a missing folder yields an empty loop instead of an exception, so
    // stored() is empty both for a missing and for an empty group folder.
    for (const auto& entry : std::filesystem::directory_iterator(project_.path() / "assets/wheel", error)) {
      names.push_back(entry.path().filename().native());
    }
    // Directory order is unspecified, so the names are sorted before tests compare them with fixed
    // lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder project_, elsewhere_;
  std::ostringstream log_;
  std::vector<std::string> converted_;
  // The answer is 30×20 whatever comes in, so a test can tell a size read from the stored PNG from
  // one read from the source. It captures this in order to fill converted_, and stays assignable
  // so that a test can put a failing converter in its place.
  PngConverter converter_ = [this](std::string_view bytes) -> Result<std::string> {
    converted_.emplace_back(bytes);
    return png(30, 20, "converted");
  };
};

TEST_F(ImportPictures, CopiesIntoTheGroupUnderFreeIdentifierNamesAndRescansTheManifest) {
  // Occupies the name of the first source below, which must then become spoke_2 and leave this
  // file as it is.
  project_.write("assets/wheel/spoke.png", png(8, 8, "already there"));
  const auto result = run({elsewhere_.write("spoke.png", png(64, 32, "new")),
                           elsewhere_.write("しろ いぬ (2).PNG", png(10, 10)), elsewhere_.write("hub.png", png(5, 6))});
  ASSERT_TRUE(result) << result.error();
  const auto& pictures = result.value().pictures;
  ASSERT_EQ(pictures.size(), 3u);
  // Results come in the order of the sources. The second one's stem shrinks to "2" and its .PNG
  // ending becomes .png, while its file field keeps the name it came with.
  EXPECT_EQ(pictures[0].id, "wheel/spoke_2");
  EXPECT_EQ(pictures[0].w, 64u);
  EXPECT_EQ(pictures[0].h, 32u);
  EXPECT_EQ(pictures[1].id, "wheel/2");
  EXPECT_EQ(pictures[1].file, "しろ いぬ (2).PNG");
  EXPECT_EQ(pictures[2].id, "wheel/hub");
  EXPECT_EQ(read_text(project_.path() / "assets/wheel/spoke.png"), png(8, 8, "already there"));
  EXPECT_EQ(read_text(project_.path() / "assets/wheel/spoke_2.png"), png(64, 32, "new"));
  EXPECT_EQ(stored(), (std::vector<std::string>{"2.png", "hub.png", "spoke.png", "spoke_2.png"}));
  // Only renamed pictures get a note, so hub.png has none.
  EXPECT_EQ(result.value().notes, (std::vector<std::string>{"「spoke.png」は名前を「spoke_2.png」にして取り込みました",
                                                            "「しろ いぬ (2).PNG」は名前を「2.png」にして取り込みました"}));
  EXPECT_TRUE(result.value().refused.empty());
  EXPECT_NE(result.value().manifest.find("\"id\": \"wheel/spoke_2\""), std::string::npos);
  // The manifest returned and the one on disk must be the same text, so a caller can use the
  // result without reading the file again.
  EXPECT_EQ(read_text(project_.path() / "manifest.json"), result.value().manifest);
}

// A name ending in a two-digit index counts upward and keeps its padding: 02 and 03 are taken, so
// the result is 04 and not 02_2.
TEST_F(ImportPictures, ATakenNameOfTheNamingRuleTakesTheNextFreeIndex) {
  project_.write("assets/wheel/s1_win1_hand_02.png", png(8, 8));
  project_.write("assets/wheel/s1_win1_hand_03.png", png(8, 8));
  const auto result = run({elsewhere_.write("s1_win1_hand_02.png", png(4, 4))});
  ASSERT_TRUE(result) << result.error();
  ASSERT_EQ(result.value().pictures.size(), 1u);
  EXPECT_EQ(result.value().pictures[0].id, "wheel/s1_win1_hand_04");
}

TEST_F(ImportPictures, ConvertsJpegAndWebpToPngAndSaysSo) {
  const auto photo = jpeg(300, 200);
  const auto result = run({elsewhere_.write("photo.jpg", photo)});
  ASSERT_TRUE(result) << result.error();
  ASSERT_EQ(result.value().pictures.size(), 1u);
  EXPECT_EQ(result.value().pictures[0].id, "wheel/photo");
  // The converter must receive the file's bytes unchanged, and exactly once.
  EXPECT_EQ(converted_, std::vector<std::string>{photo});
  EXPECT_EQ(result.value().pictures[0].w, 30u) << "the size of the picture as stored, turned upright";
  EXPECT_EQ(read_text(project_.path() / "assets/wheel/photo.png"), png(30, 20, "converted"));
  EXPECT_EQ(result.value().notes, std::vector<std::string>{"「photo.jpg」は PNG に変換して取り込みました"});
}

// Looks one level deep: the PNG and the WebP are taken, while the text file and the deeper folder
// are passed over without a refusal. The summary note comes last, after the note about converting
// b.webp.
TEST_F(ImportPictures, TakesThePicturesDirectlyInADroppedFolder) {
  const auto folder = elsewhere_.make_folder("set");
  elsewhere_.write("set/a.png", png(1, 1));
  elsewhere_.write("set/b.webp", webp("VP8X", std::string("\0\0\0\0\x09\0\0\x09\0\0", 10)));
  elsewhere_.write("set/notes.txt", "words");
  elsewhere_.write("set/deeper/c.png", png(1, 1));
  const auto result = run({folder});
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(stored(), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(result.value().notes.back(), "フォルダ「set」から画像を2枚取り込みました");
  EXPECT_TRUE(result.value().refused.empty());

  // A folder whose only picture lies deeper counts as having none and is refused once, under the
  // folder's own name.
  const auto empty = elsewhere_.make_folder("empty");
  elsewhere_.write("empty/deeper/d.png", png(1, 1));
  EXPECT_EQ(run({empty}).value().refused,
            std::vector<std::string>{"empty: 取り込める画像がありません（フォルダの中は一段目だけを見ます）"});
}

// The source already lies under the project's assets, so it keeps its own group "common" although
// run asks for "wheel", and no copy is made.
TEST_F(ImportPictures, UsesAPictureOfTheProjectWhereItIs) {
  const auto own = project_.write("assets/common/logo.png", png(12, 7));
  const auto result = run({own});
  ASSERT_TRUE(result) << result.error();
  ASSERT_EQ(result.value().pictures.size(), 1u);
  EXPECT_EQ(result.value().pictures[0].id, "common/logo");
  EXPECT_TRUE(stored().empty());
  EXPECT_EQ(result.value().notes, std::vector<std::string>{"「logo.png」はプロジェクトの素材なので、その場所のまま使います"});
}

struct RefusalCase {
  std::string name;
  // Makes the file to import in the folder given and returns its path.
  std::function<std::filesystem::path(const TempFolder&)> make;
  std::string reason;  // part of the refusal, after the file's name
  // Set for a source whose header reads well but whose conversion must fail.
  bool converter_fails = false;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const RefusalCase& refusal, std::ostream* stream) { *stream << refusal.name; }

// ImportPictures already derives from Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedPicture : public ImportPictures, public ::testing::WithParamInterface<RefusalCase> {};

// One bad source must not stop the others: the run succeeds, refuses one file and still stores
// fine.png. As stored() also lists temporary names, a half-finished copy would fail the last
// check.
TEST_P(RefusedPicture, IsNamedWithItsReasonAndLeavesNothingBehind) {
  if (GetParam().converter_fails) {
    converter_ = [](std::string_view) -> Result<std::string> { return Error{"絵として読めませんでした"}; };
  }
  const auto source = GetParam().make(elsewhere_);
  const auto result = run({source, elsewhere_.write("fine.png", png(2, 2))});
  ASSERT_TRUE(result) << result.error();
  ASSERT_EQ(result.value().refused.size(), 1u);
  const auto& refusal = result.value().refused[0];
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(refusal.rfind(source.filename().native() + ": ", 0), 0u) << refusal;
  EXPECT_NE(refusal.find(GetParam().reason), std::string::npos) << refusal;
  EXPECT_EQ(stored(), std::vector<std::string>{"fine.png"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPicture,
    ::testing::Values(
        RefusalCase{"not_a_picture",
                    [](const TempFolder& at) { return at.write("words.png", "just some words"); },
                    "画像として読めません"},
        RefusalCase{"over_the_file_limit",
                    [](const TempFolder& at) {
                      const auto file = at.write("huge.png", png(100, 100));
                      // Grows the file to 200 MiB behind a valid 100×100 header, so its length is
                      // the sole ground for refusal.
                      std::filesystem::resize_file(file, std::uint64_t{200} << 20);
                      return file;
                    },
                    "上限 64 MiB"},
        RefusalCase{"side_over_the_texture_limit",
                    [](const TempFolder& at) { return at.write("wide.png", png(20000, 20000)); },
                    "20000×20000 px。絵の一辺は 8192 px までです"},
        RefusalCase{"webp_over_the_texture_limit",
                    [](const TempFolder& at) {
                      // The body encodes 9 + 1 = 10 by 19999 + 1 = 20000. The fake converter would
                      // answer with a 30×20 PNG, well within the limit, so the refusal has to rest
                      // on the source's own header.
                      return at.write("tall.webp", webp("VP8X", std::string("\0\0\0\0\x09\0\0\x1F\x4E\0", 10)));
                    },
                    "10×20000 px"},
        RefusalCase{"link_leading_out_of_its_folder",
                    [](const TempFolder& at) {
                      // The target is a good PNG, so the link itself is what gets refused.
                      const auto target = at.write("real/target.png", png(2, 2));
                      std::filesystem::create_directories(at.path() / "links");
                      std::filesystem::create_symlink(target, at.path() / "links/linked.png");
                      return at.path() / "links/linked.png";
                    },
                    ""},
        RefusalCase{"named_pipe",
                    [](const TempFolder& at) {
                      ::mkfifo((at.path() / "pipe.png").c_str(), 0644);
                      // No writer ever opens this pipe, so an ordinary blocking open for reading
                      // would hang the test.
                      return at.path() / "pipe.png";
                    },
                    ""},
        RefusalCase{"undecodable_jpeg", [](const TempFolder& at) { return at.write("broken.jpg", jpeg(4, 4)); },
                    "絵として読めませんでした", true}),
    [](const auto& info) { return info.param.name; });

// A bad group fails the whole run instead of adding to the refused list. The link's target must
// stay empty, and a group name that climbs out fails even with no sources.
TEST_F(ImportPictures, RefusesAGroupFolderThatIsALink) {
  std::filesystem::create_directories(project_.path() / "assets");
  std::filesystem::create_symlink(elsewhere_.make_folder("outside"), project_.path() / "assets/wheel");
  EXPECT_FALSE(run({elsewhere_.write("a.png", png(1, 1))}));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere_.path() / "outside"));
  EXPECT_FALSE(run({}, "../up"));
}

}  // namespace
}  // namespace pokira
