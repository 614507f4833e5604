/*
 * Runs read_whole_file on one path per case and compares either the text it read or the exact
 * error. Each case builds its path in a fresh temporary folder, so no case sees the files of
 * another. Success and failure share one Result, and the test first checks which of the two came
 * back before it looks inside.
 */
#include "file_read.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <system_error>

#include "os_error.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

struct ReadCase {
  std::string name;
  // Creates the thing to read below the given folder and returns its path; it runs inside the
  // test, not when the table is built.
  std::function<std::filesystem::path(const TempFolder&)> make;
  std::uint64_t limit;
  Result<std::string> expected;
};

void PrintTo(const ReadCase& read_case, std::ostream* stream) { *stream << read_case.name; }

class ReadWholeFile : public ::testing::TestWithParam<ReadCase> {};

// Each read ends at once: a pipe without a writer and an endless device are refused before any
// byte is waited for.
TEST_P(ReadWholeFile, ReadsOnlyRegularFilesUpToTheLimit) {
  const TempFolder folder;
  const auto read = read_whole_file(GetParam().make(folder), GetParam().limit);
  ASSERT_EQ(read.ok(), GetParam().expected.ok()) << (read.ok() ? read.value() : read.error());
  if (read.ok()) {
    EXPECT_EQ(read.value(), GetParam().expected.value());
  } else {
    EXPECT_EQ(read.error(), GetParam().expected.error());
  }
}

// The limit is inclusive: with a limit of 5, "12345" is read and "123456" is refused outright, not
// cut short. A missing file gives the system's own error text, so it can be told apart from
// something that is not a regular file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWholeFile,
    ::testing::Values(
        ReadCase{"file_at_the_limit", [](const TempFolder& at) { return at.write("a.json", "12345"); }, 5, std::string("12345")},
        ReadCase{"file_past_the_limit", [](const TempFolder& at) { return at.write("a.json", "123456"); }, 5,
                 Error{too_large_text(5)}},
        ReadCase{"named_pipe",
                 [](const TempFolder& at) {
                   ::mkfifo((at.path() / "pipe").c_str(), 0644);
                   return at.path() / "pipe";
                 },
                 5, Error{kNotRegularFileText}},
        ReadCase{"endless_device", [](const TempFolder&) { return std::filesystem::path("/dev/zero"); }, 5,
                 Error{kNotRegularFileText}},
        ReadCase{"folder", [](const TempFolder& at) { return at.make_folder("folder"); }, 5, Error{kNotRegularFileText}},
        ReadCase{"missing", [](const TempFolder& at) { return at.path() / "none"; }, 5,
                 Error{os_error_text(ENOENT)}}));

TEST(TooLargeText, NamesTheLimitInMebibytes) { EXPECT_EQ(too_large_text(kServedFileLimit), "大きすぎて読めません（上限 1024 MiB）"); }

}  // namespace
}  // namespace pokira
