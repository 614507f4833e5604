#include "gamedata_scheme.hpp"

#include <gtest/gtest.h>

#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

TEST(GamedataScheme, ServesTheProjectFolderOfTheFirstArgument) {
  TempFolder exe, project;
  project.write("project.json", "{}");
  project.write("assets/kiln/bg.png", "png bytes");
  exe.write("gamedata/assets/kiln/bg.png", "the check build's copy");
  HostContext context(exe.path(), project.path().string());

  const SchemeResponse response = gamedata_response(context, "/assets/kiln/bg.png");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "png bytes");
}

TEST(GamedataScheme, FallsBackToTheGamedataFolderBesideTheExecutable) {
  TempFolder exe;
  exe.write("gamedata/audio/se/touch.wav", "wav bytes");
  HostContext context(exe.path(), std::nullopt);

  const SchemeResponse response = gamedata_response(context, "/audio/se/touch.wav");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.headers.front().second, "audio/wav");
  EXPECT_EQ(response.body, "wav bytes");
}

TEST(GamedataScheme, APakBesideTheExecutableWinsOverEveryFolder) {
  TempFolder exe;
  exe.write("gamedata/project.json", "{}");
  exe.write("gamedata.pak", "sealed");
  HostContext context(exe.path(), std::nullopt);

  const SchemeResponse missing = gamedata_response(context, "/project.json");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "pak 内に見つかりません: project.json");
  EXPECT_EQ(gamedata_response(context, "/").body, "pak 内に見つかりません: ");
}

}  // namespace
}  // namespace pokira
