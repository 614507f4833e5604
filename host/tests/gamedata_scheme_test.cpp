/*
 * Requests files through gamedata_response and checks where the bytes come from: a pak beside the
 * executable first, then the project folder, then the gamedata folder beside the executable. Each
 * test lays out temporary folders, builds a HostContext over them and compares status, headers and
 * body. The context holds the pak once read, so tests that change the pak on disk depend on
 * whether they reuse a context or build a new one.
 */
#include "gamedata_scheme.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "pak.hpp"
#include "project_commands.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

TEST(GamedataScheme, ServesTheProjectFolderOfTheFirstArgument) {
  TempFolder exe, project;
  project.write("project.json", "{}");
  project.write("assets/kiln/bg.png", "png bytes");
  // The same relative path exists under both roots with different bytes, so the body alone tells
  // which root answered.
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

TEST(GamedataScheme, RefusalsAndMissingFilesStayReadableToPagesOfOtherOrigins) {
  TempFolder exe;
  exe.make_folder("gamedata");
  HostContext context(exe.path(), std::nullopt);
  // The tests rely on header order: the content type is first and this header last, also on error
  // responses.
  const std::pair<std::string, std::string> any_origin{"Access-Control-Allow-Origin", "*"};

  const SchemeResponse missing = gamedata_response(context, "/scenes/none.json");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.headers.front().second, "text/plain; charset=utf-8");
  EXPECT_EQ(missing.headers.back(), any_origin);

  // %2e%2e decodes to "..", and the refusal quotes the decoded path. The check therefore has to
  // run after decoding, or the escaped form would slip past it.
  const SchemeResponse refused = gamedata_response(context, "/%2e%2e/secret.txt");
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.headers.back(), any_origin);
  EXPECT_EQ(refused.body, "プロジェクトフォルダの外は扱えません: ../secret.txt");
}

TEST(GamedataScheme, APakBesideTheExecutableWinsOverEveryFolder) {
  TempFolder exe, project;
  project.write("project.json", "{\"packed\":true}");
  project.write("assets/kiln/bg.png", "packed png");
  // The pak is built from the project folder, while exe/gamedata gets a different project.json, so
  // "packed" in an answer can only come from project data.
  ASSERT_TRUE(write_pak(project.path(), exe.path() / "gamedata.pak").ok());
  exe.write("gamedata/project.json", "{}");
  exe.write("gamedata/only_in_the_folder.json", "{}");
  HostContext context(exe.path(), project.path().string());

  const SchemeResponse packed = gamedata_response(context, "/assets/kiln/bg.png");
  EXPECT_EQ(packed.status, 200);
  EXPECT_EQ(packed.headers.front().second, "image/png");
  EXPECT_EQ(packed.body, "packed png");
  EXPECT_EQ(gamedata_response(context, "/project.json").body, "{\"packed\":true}");

  // Once a pak is present there is no fallback: a file that exists only in the gamedata folder is
  // reported as missing.
  const SchemeResponse missing = gamedata_response(context, "/only_in_the_folder.json");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "pak 内に見つかりません: only_in_the_folder.json");
  EXPECT_EQ(gamedata_response(context, "/").body, "pak 内に見つかりません: ");
  EXPECT_EQ(gamedata_response(context, "/assets/kiln/BG.png").status, 404) << "names are case-sensitive";
  // Inside a pak ".." is just part of a name that matches no entry, so the answer is the not-found
  // text instead of the refusal given for folders.
  EXPECT_EQ(gamedata_response(context, "/%2e%2e/project.json").body, "pak 内に見つかりません: ../project.json");
}

TEST(GamedataScheme, ReadsThePakOnceAndKeepsAFailedReadingForTheRun) {
  TempFolder exe, project;
  project.write("project.json", "{}");
  exe.write("gamedata.pak", "not a pak");
  HostContext context(exe.path(), std::nullopt);

  EXPECT_EQ(gamedata_response(context, "/project.json").body, kPakDamagedText);
  // A valid pak now replaces the damaged one, yet the same context must go on failing. Only a new
  // context, as after a restart, reads the file again.
  ASSERT_TRUE(write_pak(project.path(), exe.path() / "gamedata.pak").ok());
  EXPECT_EQ(gamedata_response(context, "/project.json").status, 404) << "not read again in this run";

  const HostContext next_run(exe.path(), std::nullopt);
  EXPECT_EQ(gamedata_response(next_run, "/project.json").status, 200);
  project.write("project.json", "{\"changed\":1}");
  ASSERT_TRUE(write_pak(project.path(), exe.path() / "gamedata.pak").ok());
  // The successful reading is kept as well: the pak on disk now holds the changed project.json,
  // but this context still answers with the earlier content.
  EXPECT_EQ(gamedata_response(next_run, "/project.json").body, "{}");
}

TEST(GamedataScheme, SaysSoWhenThePakDoesNotFitInMemory) {
  TempFolder exe;
  const auto pak = exe.write("gamedata.pak", "POKRPAK1");
  // Physical memory in bytes, as page count times page size. The file is made 1 GiB larger, so a
  // machine with 16 GiB gets a 17 GiB pak. Extending a file this way normally leaves a hole, so
  // little disk space is used where the file system supports that.
  const auto memory = static_cast<std::uintmax_t>(::sysconf(_SC_PHYS_PAGES)) * static_cast<std::uintmax_t>(::sysconf(_SC_PAGE_SIZE));
  std::filesystem::resize_file(pak, memory + (std::uintmax_t{1} << 30));
  HostContext context(exe.path(), std::nullopt);

  const SchemeResponse response = gamedata_response(context, "/project.json");
  EXPECT_EQ(response.status, 404);
  EXPECT_TRUE(response.body.starts_with("gamedata.pak が大きすぎてメモリに読み込めません")) << response.body;
}

// A large entry is served from the pak index itself: a request costs no copy of it.
TEST(GamedataScheme, ServesALargePakEntryWithoutCopyingIt) {
  TempFolder exe, project;
  project.write("project.json", "{}");
  // One byte above the limit, the smallest size that must take the borrowed path.
  const std::string music(kWholeResponseLimit + 1, 'm');
  project.write("audio/bgm.ogg", music);
  ASSERT_TRUE(write_pak(project.path(), exe.path() / "gamedata.pak").ok());
  const HostContext context(exe.path(), std::nullopt, true);

  const SchemeResponse response = gamedata_response(context, "/audio/bgm.ogg");
  EXPECT_EQ(response.status, 200);
  EXPECT_TRUE(response.body.empty());
  ASSERT_NE(context.pak_index(), nullptr);
  // Comparing addresses, not just content, proves that nothing was copied. It also means the
  // borrowed view is valid only while the context's index lives.
  EXPECT_EQ(response.borrowed.data(), context.pak_index()->entries.at("audio/bgm.ogg").data());
  EXPECT_EQ(response.borrowed, music);
  EXPECT_EQ(gamedata_response(context, "/project.json").body, "{}") << "a small entry is copied";
}

// An exported game whose pak is missing, or a folder or a pipe in its place, still reads from
// gamedata (never the built-in sample) and is told why there is nothing.
TEST(GamedataScheme, AnExportedGameWithoutItsDataSaysWhyAndNeverPlaysTheSample) {
  // Each row puts something different at the pak's path. The pipe has no writer, so an ordinary
  // blocking open for reading would hang the test instead of failing it.
  const struct {
    const char* name;
    void (*place)(const std::filesystem::path& pak);
    const char* reason;
  } cases[] = {
      {"missing", [](const std::filesystem::path&) {},
       "ゲームのデータ（gamedata.pak）が見つかりません。ゲームの実行ファイルと同じフォルダに置いてください"},
      {"a folder", [](const std::filesystem::path& pak) { std::filesystem::create_directory(pak); },
       "ゲームのデータ（gamedata.pak）が通常のファイルではありません"},
      {"a pipe", [](const std::filesystem::path& pak) { ::mkfifo(pak.c_str(), 0600); },
       "ゲームのデータ（gamedata.pak）が通常のファイルではありません"},
  };
  for (const auto& [name, place, reason] : cases) {
    SCOPED_TRACE(name);
    TempFolder exe;
    place(exe.path() / "gamedata.pak");
    const HostContext game(exe.path(), std::nullopt, true);
    // The root names the expected pak path even though no usable pak is there; a null root is what
    // the author's build gets below.
    EXPECT_EQ(external_assets_root(game), (exe.path() / "gamedata.pak").native());
    const SchemeResponse response = gamedata_response(game, "/project.json");
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, reason);

    const HostContext authors_build(exe.path(), std::nullopt);
    EXPECT_EQ(external_assets_root(authors_build), nullptr) << "the author's build shows its sample";
  }
}

}  // namespace
}  // namespace pokira
