/*
 * Checks how sanitize_exe_name turns a game title into a file name, with one table row per title
 * and one exact comparison. The rows together fix the order of the steps: characters are replaced,
 * the ends are trimmed, and a name left empty becomes MyGame.
 */
#include "exe_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pokira {
namespace {

struct NameCase {
  std::string title;
  std::string name;
};

void PrintTo(const NameCase& name_case, std::ostream* stream) { *stream << ::testing::PrintToString(name_case.title); }

class SanitizeExeName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SanitizeExeName, GivesAFileNameEveryFileSystemTakes) {
  EXPECT_EQ(sanitize_exe_name(GetParam().title), GetParam().name);
}

// Spaces are trimmed before dots and not again after, so ". starts with a dot" keeps its inner
// space. The explicit length 14 keeps the text behind the embedded NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SanitizeExeName,
    ::testing::Values(NameCase{"ろくろ工房", "ろくろ工房"},
                      NameCase{"  Kiln: Fire? Again.", "Kiln_ Fire_ Again"},
                      NameCase{"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
                      NameCase{std::string("tab\there\0nul\x1f\x7f", 14), "tab_here_nul__"},
                      NameCase{"c1\u0085\u009f end", "c1__ end"},
                      NameCase{"\u00a0keeps \u00a0", "keeps"},
                      NameCase{"\u3000全角の空白\u3000", "全角の空白"},
                      NameCase{"...", "MyGame"},
                      NameCase{"", "MyGame"},
                      NameCase{"   ", "MyGame"},
                      // tab and line feed are control characters, replaced before the trimming
                      NameCase{" \t\n", "__"},
                      NameCase{". starts with a dot", " starts with a dot"},
                      NameCase{"..hidden..", "hidden"},
                      NameCase{"v1.0", "v1.0"}));

}  // namespace
}  // namespace pokira
