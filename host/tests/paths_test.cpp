/*
 * Checks four path helpers, mostly through tables of inputs and expected results. percent_decode
 * and confined_join are given plain strings and need nothing on disk. display_path is run against
 * real folders and a link in a temporary folder, because its result depends on what exists. The
 * last test looks for the test program itself in the folder that current_exe_folder returns.
 */
#include "paths.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

struct DecodeCase {
  std::string encoded;
  std::string decoded;
};

void PrintTo(const DecodeCase& decode_case, std::ostream* stream) {
  *stream << ::testing::PrintToString(decode_case.encoded);
}

class PercentDecode : public ::testing::TestWithParam<DecodeCase> {};

// Decoding must be a single pass that works on bytes and leaves incomplete or invalid escapes as
// they stand.
TEST_P(PercentDecode, DecodesBytewiseAndKeepsIncompleteEscapes) {
  EXPECT_EQ(percent_decode(GetParam().encoded), GetParam().decoded);
}

// "%252e" becomes "%2e" and not a dot, because decoded text is not decoded again. In "%%41" the
// first percent sign stays and %41 becomes A. Bytes that do not form UTF-8 turn into U+FFFD: one
// for %ff, and one for the cut-off pair %e3%81.
INSTANTIATE_TEST_SUITE_P(Cases, PercentDecode,
                         ::testing::Values(DecodeCase{"a%20b", "a b"},
                                           DecodeCase{"%4a%4A", "JJ"},
                                           DecodeCase{"%2e%2E%2f", "../"},
                                           DecodeCase{"%e3%81%82.png", "\u3042.png"},
                                           DecodeCase{"100%4", "100%4"},
                                           DecodeCase{"%4", "%4"},
                                           DecodeCase{"%", "%"},
                                           DecodeCase{"%zz%", "%zz%"},
                                           DecodeCase{"%%41", "%A"},
                                           DecodeCase{"%252e", "%2e"},
                                           DecodeCase{"%ff%e3%81", "\uFFFD\uFFFD"}));

struct JoinCase {
  std::string relative;
  std::optional<std::string> joined;  // below the base; none when refused
};

void PrintTo(const JoinCase& join_case, std::ostream* stream) {
  *stream << ::testing::PrintToString(join_case.relative);
}

class ConfinedJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(ConfinedJoin, JoinsOnlyPathsThatStayBelowTheBase) {
  // No such folder is created here, so the expected results follow from the text of the path.
  const std::filesystem::path base = "/projects/pottery";
  const auto result = confined_join(base, GetParam().relative);
  if (GetParam().joined) {
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value(), base / *GetParam().joined);
  } else {
    ASSERT_FALSE(result.ok()) << result.value();
    // The message repeats the relative path exactly as it was given, before separators are
    // changed.
    EXPECT_EQ(result.error(), "プロジェクトフォルダの外は扱えません: " + GetParam().relative);
  }
}

// Backslashes count as separators, and empty or "." parts drop out. Only a part that is exactly
// ".." means the parent, so "..." and "..hidden" are ordinary names. Absolute paths and a leading
// drive letter are refused, because joining them could replace the base; "c:" further in is just a
// name. The NUL case is 11 bytes long, and a system call would see just "a.json".
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfinedJoin,
    ::testing::Values(JoinCase{"project.json", "project.json"},
                      JoinCase{"scenes/title.json", "scenes/title.json"},
                      JoinCase{"scenes\\title.json", "scenes/title.json"},
                      JoinCase{"./assets//kiln/./bg.png", "assets/kiln/bg.png"},
                      JoinCase{"...", "..."},
                      JoinCase{"..hidden/a..b", "..hidden/a..b"},
                      JoinCase{"notes/c:/x", "notes/c:/x"},
                      JoinCase{"", std::nullopt},
                      JoinCase{"..", std::nullopt},
                      JoinCase{"../secret", std::nullopt},
                      JoinCase{"scenes/../../secret", std::nullopt},
                      JoinCase{"scenes\\..\\..\\secret", std::nullopt},
                      JoinCase{"scenes/..", std::nullopt},
                      JoinCase{"/etc/passwd", std::nullopt},
                      JoinCase{"\\etc\\passwd", std::nullopt},
                      JoinCase{"C:", std::nullopt},
                      JoinCase{"c:foo", std::nullopt},
                      JoinCase{"C:\\Windows", std::nullopt},
                      JoinCase{"z:/x", std::nullopt},
                      JoinCase{"\\\\server\\share\\x", std::nullopt},
                      JoinCase{"//server/share/x", std::nullopt},
                      JoinCase{"\\\\?\\C:\\x", std::nullopt},
                      JoinCase{"\\\\.\\pipe\\x", std::nullopt},
                      JoinCase{std::string("a.json\0.png", 11), std::nullopt}));

struct DisplayCase {
  std::string given;      // below the fixture folder; "/"-rooted and relative paths as they stand
  std::string displayed;  // the same, with "@" for the canonical fixture folder
};

void PrintTo(const DisplayCase& display_case, std::ostream* stream) {
  *stream << ::testing::PrintToString(display_case.given);
}

class DisplayPath : public ::testing::TestWithParam<DisplayCase> {
 protected:
  // Puts the folder in place of a leading "@"; other texts stay unchanged.
  static std::string expand(const std::string& text, const std::string& folder) {
    return text.starts_with("@") ? folder + text.substr(1) : text;
  }
};

TEST_P(DisplayPath, IsTheCanonicalPathOrThePathAsGiven) {
  const TempFolder folder;
  folder.make_folder("projects/pottery");
  // The byte 0xE9 alone is not valid UTF-8, yet Linux accepts it in a folder name.
  folder.make_folder("caf\xE9");
  std::filesystem::create_directory_symlink(folder.path() / "projects", folder.path() / "link");
  // The temporary folder may itself be reached through a link, so expected paths start from its
  // resolved form while the given paths use the original one.
  const auto canonical = std::filesystem::canonical(folder.path()).native();

  EXPECT_EQ(display_path(expand(GetParam().given, folder.path().native())), expand(GetParam().displayed, canonical));
}

// A path that does not exist comes back as given, even with ".." in it. The replacement character
// in the caf case means that a displayed path need not open the folder it stands for.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayPath,
                         ::testing::Values(DisplayCase{"@/projects/pottery", "@/projects/pottery"},
                                           DisplayCase{"@/link/pottery", "@/projects/pottery"},
                                           DisplayCase{"@/projects/./pottery/../pottery/", "@/projects/pottery"},
                                           DisplayCase{"@/caf\xE9", "@/caf\uFFFD"},
                                           DisplayCase{"/no/such/folder/../x", "/no/such/folder/../x"},
                                           DisplayCase{"relative/missing", "relative/missing"},
                                           DisplayCase{"/", "/"}));

TEST(DisplayPathOfARelativeFolder, IsAbsolute) {
  EXPECT_EQ(display_path("."), std::filesystem::current_path().native());
}

TEST(CurrentExeFolder, HoldsTheRunningProgram) {
  // Holds as long as the test program is built under the name host_tests.
  EXPECT_TRUE(std::filesystem::is_regular_file(current_exe_folder() / "host_tests"));
}

}  // namespace
}  // namespace pokira
