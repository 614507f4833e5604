#include "window_title.hpp"

#include <gtest/gtest.h>

#include "paths.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

TEST(WindowTitle, NamesTheProjectFolderOfTheFirstArgument) {
  TempFolder exe, project;
  project.write("project.json", "{}");
  const HostContext context(exe.path(), (project.path() / ".").string());
  EXPECT_EQ(window_title(context), "Pokira Studio — " + display_path(project.path()));
}

TEST(WindowTitle, SaysSoWhenNoProjectIsFound) {
  TempFolder exe, not_a_project;
  const HostContext context(exe.path(), not_a_project.path().string());
  EXPECT_EQ(window_title(context), "Pokira Studio — プロジェクト未選択");
}

}  // namespace
}  // namespace pokira
