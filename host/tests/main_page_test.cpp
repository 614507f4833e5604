/*
 * Checks that main_page picks the studio's page or the player's from the program's file name and
 * from the game data lying beside it, with a temporary folder for each arrangement.
 */
#include "main_page.hpp"

#include <gtest/gtest.h>

#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

TEST(MainPage, TheAuthorsBuildOpensTheStudioAndAnExportedGameThePlayer) {
  TempFolder build, renamed, with_pak, with_folder, pak_folder;
  with_pak.write("gamedata.pak", "");
  with_folder.make_folder("gamedata");
  pak_folder.make_folder("gamedata.pak");  // not a regular file: no pak
  // The whole file name counts: pokira-player.old gets the player although it sits in the same
  // folder as the first case.
  const struct {
    std::filesystem::path exe;
    const char* page;
  } cases[] = {
      {build.path() / "pokira-player", "studio.html"},
      {renamed.path() / "KilnTest", "index.html"},
      {with_pak.path() / "pokira-player", "index.html"},
      {with_folder.path() / "pokira-player", "index.html"},
      {pak_folder.path() / "pokira-player", "studio.html"},
      {build.path() / "pokira-player.old", "index.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(main_page(c.exe), c.page) << c.exe;
}

}  // namespace
}  // namespace pokira
