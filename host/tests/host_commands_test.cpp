#include "host_commands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paths.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using nlohmann::json;
using testing::TempFolder;

class HostCommands : public ::testing::Test {
 protected:
  HostCommands() { add_host_commands(table_, context_); }

  CommandResult call(const std::string& name, json args = json::object()) const {
    const auto command = table_.check(json{{"cmd", name}, {"args", args}});
    if (!command) return Error{command.error()};
    return command.value()->run(args);
  }

  json answer(const std::string& name) const {
    const auto result = call(name);
    EXPECT_TRUE(result.ok()) << result.error();
    return result ? result.value() : json();
  }

  TempFolder folder_;
  std::filesystem::path exe_folder_ = folder_.make_folder("exe");
  HostContext context_{exe_folder_, std::nullopt};
  CommandTable table_;
};

struct Registration {
  std::string name;
  std::vector<std::pair<std::string, ArgType>> args;
  RunMode mode;
};

TEST_F(HostCommands, RegistersEveryCommandWithItsArgumentsAndRunMode) {
  const auto text = ArgType::Text;
  const std::vector<Registration> expected = {
      {"project_root", {}, RunMode::AtOnce},
      {"open_project_folder", {}, RunMode::Background},
      {"new_project_folder", {{"title", text}}, RunMode::Background},
      {"save_project_file", {{"relPath", text}, {"contents", text}}, RunMode::AtOnce},
      {"prune_backups", {{"keep", ArgType::UnsignedInteger}}, RunMode::AtOnce},
      {"rescan_assets", {}, RunMode::AtOnce},
      {"list_audio", {}, RunMode::AtOnce},
      {"import_audio_file", {}, RunMode::Background},
      {"is_release", {}, RunMode::AtOnce},
      {"external_assets_root", {}, RunMode::AtOnce},
      {"save_report", {{"text", text}}, RunMode::AtOnce},
      {"open_url", {{"url", text}}, RunMode::AtOnce},
      {"export_game", {{"title", text}, {"release", ArgType::Boolean}}, RunMode::Background},
  };
  for (const auto& registration : expected) {
    const auto* command = table_.find(registration.name);
    ASSERT_NE(command, nullptr) << registration.name;
    EXPECT_EQ(command->mode, registration.mode) << registration.name;
    std::vector<std::pair<std::string, ArgType>> args;
    for (const auto& spec : command->args) args.emplace_back(spec.name, spec.type);
    EXPECT_EQ(args, registration.args) << registration.name;
  }
}

TEST_F(HostCommands, CommandsNotBuiltYetRejectEveryCall) {
  const auto result = call("save_project_file", {{"relPath", "project.json"}, {"contents", "{}"}});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "「save_project_file」はこの版ではまだ使えません");
  EXPECT_EQ(call("open_url", {{"url", "https://example.com/"}}).error(),
            "「open_url」はこの版ではまだ使えません");
}

TEST_F(HostCommands, WithoutAProjectThereIsNoRootAndNoRelease) {
  EXPECT_EQ(answer("project_root"), json(nullptr));
  EXPECT_EQ(answer("external_assets_root"), json(nullptr));
  EXPECT_EQ(answer("is_release"), json(false));
}

TEST_F(HostCommands, AProjectIsAnsweredByItsDisplayPath) {
  folder_.write("pottery/project.json", "{}");
  context_.set_current_project((folder_.path() / "pottery/../pottery").native());

  const auto display = display_path(folder_.path() / "pottery");
  EXPECT_EQ(answer("project_root"), json(display));
  EXPECT_EQ(answer("external_assets_root"), json(display));
  EXPECT_EQ(answer("is_release"), json(false));
}

TEST_F(HostCommands, AReleaseMarkerCountsAsARegularFileInTheDataRoot) {
  // Without a project the data root is exe folder/"gamedata", whether or not it exists.
  folder_.make_folder("exe/gamedata/.release");
  EXPECT_EQ(answer("is_release"), json(false));
  std::filesystem::remove(exe_folder_ / "gamedata/.release");
  folder_.write("exe/gamedata/.release", "");
  EXPECT_EQ(answer("is_release"), json(true));

  folder_.write("pottery/project.json", "{}");
  context_.set_current_project((folder_.path() / "pottery").native());
  EXPECT_EQ(answer("is_release"), json(false));
  folder_.write("pottery/.release", "");
  EXPECT_EQ(answer("is_release"), json(true));
}

TEST_F(HostCommands, APakBesideTheExecutableWinsOverTheProject) {
  folder_.write("exe/gamedata/project.json", "{}");
  folder_.make_folder("exe/gamedata.pak");
  EXPECT_EQ(answer("external_assets_root"), json(display_path(exe_folder_ / "gamedata")));
  EXPECT_EQ(answer("is_release"), json(false));

  std::filesystem::remove(exe_folder_ / "gamedata.pak");
  folder_.write("exe/gamedata.pak", "pak");
  EXPECT_EQ(answer("external_assets_root"), json((exe_folder_ / "gamedata.pak").native()));
  EXPECT_EQ(answer("is_release"), json(true));
}

}  // namespace
}  // namespace pokira
