/*
 * Checks that an argument list is turned into a window launch, a headless export or a rejection.
 * Each case holds its expectation as a variant, and the test body picks its checks by the
 * alternative stored there. The first argument decides the mode, and the two modes treat what
 * follows differently: the window ignores surplus arguments, the export refuses them.
 */
#include "command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pokira {
namespace {

struct LineCase {
  std::string name;
  std::vector<std::string> arguments;
  // Wrapping the three outcomes in one variant lets a single table cover them all. A default
  // WindowLaunch stands for no automation and no project.
  std::variant<WindowLaunch, HeadlessExport, std::string> expected;  // a string: the rejection's first line
};

void PrintTo(const LineCase& line_case, std::ostream* stream) { *stream << line_case.name; }

// These two are used through EXPECT_TRUE. EXPECT_EQ compares inside a GoogleTest template, and its
// lookup by argument type would not reach operators in this unnamed namespace.
bool operator==(const WindowLaunch& left, const WindowLaunch& right) {
  return left.automation == right.automation && left.first_arg == right.first_arg;
}
bool operator==(const HeadlessExport& left, const HeadlessExport& right) {
  return left.destination == right.destination && left.kind == right.kind && left.project == right.project;
}

class ParseCommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseCommandLine, TellsTheWindowFromTheHeadlessExport) {
  const auto& expected = GetParam().expected;
  const auto parsed = parse_command_line(GetParam().arguments);
  if (const auto* rejection = std::get_if<std::string>(&expected)) {
    ASSERT_FALSE(parsed.ok());
    // A rejection is its own first line followed by the usage line, so the cases need to hold only
    // the part that varies.
    EXPECT_EQ(parsed.error(), *rejection + "\n使い方: pokira-player --export 書き出し先 [--release | --web] [プロジェクトフォルダ]");
  } else if (const auto* launch = std::get_if<WindowLaunch>(&expected)) {
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const auto* parsed_launch = std::get_if<WindowLaunch>(&parsed.value());
    // The pointer is null when the parser chose the other mode, which must stop the test before
    // the comparison reads through it.
    ASSERT_NE(parsed_launch, nullptr);
    EXPECT_TRUE(*parsed_launch == *launch);
  } else {
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const auto* parsed_export = std::get_if<HeadlessExport>(&parsed.value());
    ASSERT_NE(parsed_export, nullptr);
    EXPECT_TRUE(*parsed_export == std::get<HeadlessExport>(expected));
  }
}

// "--export" counts only in first place: after "--automation" it is taken as the project path. In
// an export the destination comes next and may not be an option, and the remaining words may come
// in either order, so "/a --release" equals "--release /a". Without an option the kind is check.
// Repeating --web is accepted, but combining it with --release is not, and a misspelt option is
// reported instead of being taken for a project.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLine,
    ::testing::Values(
        LineCase{"nothing", {}, WindowLaunch{}},
        LineCase{"project", {"/home/a/pottery"}, WindowLaunch{false, "/home/a/pottery"}},
        LineCase{"only_the_first_counts", {"/a", "/b"}, WindowLaunch{false, "/a"}},
        LineCase{"automation", {"--automation"}, WindowLaunch{true, std::nullopt}},
        LineCase{"automation_and_project", {"--automation", "/a"}, WindowLaunch{true, "/a"}},
        LineCase{"export_word_later_is_a_project", {"--automation", "--export"}, WindowLaunch{true, "--export"}},
        LineCase{"export_check_build", {"--export", "/out"}, HeadlessExport{"/out", ExportKind::check, std::nullopt}},
        LineCase{"export_release_of_a_project", {"--export", "/out", "--release", "/a"}, HeadlessExport{"/out", ExportKind::release, "/a"}},
        LineCase{"release_after_the_project", {"--export", "/out", "/a", "--release"}, HeadlessExport{"/out", ExportKind::release, "/a"}},
        LineCase{"web_game", {"--export", "/out", "--web", "/a"}, HeadlessExport{"/out", ExportKind::web, "/a"}},
        LineCase{"web_given_twice", {"--export", "/out", "--web", "--web"}, HeadlessExport{"/out", ExportKind::web, std::nullopt}},
        LineCase{"release_and_web", {"--export", "/out", "--web", "--release"},
                 std::string("--release と --web は同時に指定できません")},
        LineCase{"export_without_destination", {"--export"}, std::string("書き出し先がありません")},
        LineCase{"export_option_as_destination", {"--export", "--release", "/out"}, std::string("書き出し先がありません")},
        LineCase{"unknown_option", {"--export", "/out", "--relaese"}, std::string("不明なオプションです: --relaese")},
        LineCase{"two_projects", {"--export", "/out", "/a", "/b"},
                 std::string("プロジェクトフォルダは1つだけ指定できます: /b")}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pokira
