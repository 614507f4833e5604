/*
 * Checks the listing of a project's sound files and the import of a sound from elsewhere. Listing
 * is driven by a table: each case names the files to create and the exact list expected back.
 * Importing uses two temporary folders, one as the project and one as the place the author picks
 * from, and looks at both the returned project path and the bytes that arrive.
 */
#include "audio_files.hpp"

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

struct ListCase {
  std::string name;
  std::vector<std::string> files;  // below the data root
  std::vector<std::string> listed;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failures
// instead of raw bytes.
void PrintTo(const ListCase& list_case, std::ostream* stream) { *stream << list_case.name; }

class ListAudio : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListAudio, ListsSoundFilesSortedByteWise) {
  TempFolder project;
  for (const auto& file : GetParam().files) project.write(file, "sound");
  std::ostringstream log;
  // Comparing whole vectors checks the order as well as the selection.
  EXPECT_EQ(list_audio(project.path(), log), GetParam().listed);
}

// In the byte order case, sorting folder by folder would put "se" and its contents before
// "se-x.wav". Comparing whole paths reverses that, because "-" is below "/". Names such as "wav",
// ".wav" and "take.wav.bak" carry the letters but not the extension, so they are not sounds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListAudio,
    ::testing::Values(
        ListCase{"no_audio_folder", {"project.json"}, {}},
        ListCase{"every_sound_kind_in_any_case",
                 {"audio/a.wav", "audio/b.OGG", "audio/c.Mp3", "audio/d.m4a", "audio/e.FLAC"},
                 {"audio/a.wav", "audio/b.OGG", "audio/c.Mp3", "audio/d.m4a", "audio/e.FLAC"}},
        ListCase{"other_files_left_out",
                 {"audio/notes.txt", "audio/take.wav.bak", "audio/wav", "audio/.wav", "audio/x.aiff", "audio/ok.wav"},
                 {"audio/ok.wav"}},
        ListCase{"hidden_names_and_folders_left_out",
                 {"audio/.hidden.wav", "audio/.cache/x.wav", "audio/se/.trash/y.wav", "audio/se/z.wav"},
                 {"audio/se/z.wav"}},
        // byte order over whole paths: capitals first, "-" (2D) before "/" (2F) before "_" (5F)
        ListCase{"whole_paths_in_byte_order",
                 {"audio/se/x.wav", "audio/se-x.wav", "audio/se_x.wav", "audio/Z.wav", "audio/a.wav",
                  "audio/amb/\u7AAF.ogg", "audio/amb/b.ogg"},
                 {"audio/Z.wav", "audio/a.wav", "audio/amb/b.ogg", "audio/amb/\u7AAF.ogg", "audio/se-x.wav",
                  "audio/se/x.wav", "audio/se_x.wav"}},
        ListCase{"only_below_audio", {"sounds/a.wav", "a.wav", "audio/deep/deeper/c.wav"}, {"audio/deep/deeper/c.wav"}}),
    [](const auto& info) { return info.param.name; });

class ImportAudio : public ::testing::Test {
 protected:
  std::filesystem::path picked(const std::string& name, const std::string& bytes) const {
    return elsewhere_.write(name, bytes);
  }

  // The source folder is separate from the project, so a file found under audio can only have come
  // from the import or from the test itself.
  TempFolder project_, elsewhere_;
};

TEST_F(ImportAudio, CopiesIntoTheAudioFolderWithoutReplacingAnything) {
  const auto source = picked("touch.wav", "first");
  EXPECT_EQ(import_audio_file(project_.path(), source).value(), "audio/touch.wav");
  // The same source imported again gets a new number rather than being recognised as a duplicate.
  // Numbering starts at 2 and steps over names already taken, so with touch_3.wav present the next
  // copy is touch_4.wav.
  EXPECT_EQ(import_audio_file(project_.path(), source).value(), "audio/touch_2.wav");
  project_.write("audio/touch_3.wav", "already there");
  EXPECT_EQ(import_audio_file(project_.path(), picked("touch.wav", "again")).value(), "audio/touch_4.wav");

  // All four are read again at the end, which shows that the later imports left the earlier files
  // as they were.
  EXPECT_EQ(read_text(project_.path() / "audio/touch.wav"), "first");
  EXPECT_EQ(read_text(project_.path() / "audio/touch_2.wav"), "first");
  EXPECT_EQ(read_text(project_.path() / "audio/touch_3.wav"), "already there");
  EXPECT_EQ(read_text(project_.path() / "audio/touch_4.wav"), "again");
}

TEST_F(ImportAudio, NumbersANameWithoutExtensionAfterItsStem) {
  const auto source = picked("rain", "drops");
  EXPECT_EQ(import_audio_file(project_.path(), source).value(), "audio/rain");
  // The number goes between stem and extension; with no extension it simply ends the name.
  EXPECT_EQ(import_audio_file(project_.path(), source).value(), "audio/rain_2");
}

TEST_F(ImportAudio, FailsWithoutAFileNameOrAReadableFile) {
  // Appending an empty name leaves a path that ends in a slash, and its file name is empty.
  EXPECT_EQ(import_audio_file(project_.path(), elsewhere_.path() / "").error(), "ファイル名が取れません");
  EXPECT_EQ(import_audio_file(project_.path(), elsewhere_.path() / "missing.wav").error(),
            os_error_text(ENOENT));
  // A failed import must not leave an empty file behind under the new name.
  EXPECT_FALSE(std::filesystem::exists(project_.path() / "audio/missing.wav"));
}

}  // namespace
}  // namespace pokira
