/*
 * Checks the title built from a HostContext, and when the window takes its title from the page
 * instead, using temporary folders as the host's folder and project argument.
 */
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
  // The argument ends in "/." but the expected title has the plain folder path, so the dot must be
  // gone by then.
  const HostContext context(exe.path(), (project.path() / ".").string());
  EXPECT_EQ(window_title(context), "Pokira Studio — " + display_path(project.path()));
}

TEST(WindowTitle, SaysSoWhenNoProjectIsFound) {
  TempFolder exe, not_a_project;
  const HostContext context(exe.path(), not_a_project.path().string());
  EXPECT_EQ(window_title(context), "Pokira Studio — プロジェクト未選択");
}

TEST(WindowTitle, FollowsThePageInAnExportedGameOnly) {
  TempFolder exported, studio, project;
  exported.write("gamedata/project.json", "{}");
  EXPECT_TRUE(window_follows_page_title(HostContext(exported.path(), std::nullopt)));

  TempFolder released;
  // An empty pak is enough: its presence decides, not its contents.
  released.write("gamedata.pak", "");
  EXPECT_TRUE(window_follows_page_title(HostContext(released.path(), std::nullopt)));

  project.write("project.json", "{}");
  EXPECT_FALSE(window_follows_page_title(HostContext(studio.path(), project.path().string())));
  // With neither gamedata nor a project the answer is still false.
  EXPECT_FALSE(window_follows_page_title(HostContext(studio.path(), std::nullopt)));
}

}  // namespace
}  // namespace pokira
