/*
 * Drives the host commands as a page would, by name and JSON arguments, with the dialogs, event
 * sink, URL opener and page source replaced by scripted ones. The fixture registers the commands
 * on a table; call() checks a request against that table and runs it, and answer() also expects
 * success. Commands share one HostContext, so opening or creating a project changes what later
 * commands in the same test return. Dialog answers are queued beforehand and used up in order.
 */
#include "host_commands.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pak.hpp"
#include "paths.hpp"
#include "scripted_dialogs.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using testing::TempFolder;

// Members depend on the ones above them: the context needs the executable's folder, the dialogs
// need their log, and the platform needs the dialogs. Keep that order when adding members.
class HostCommands : public ::testing::Test {
 protected:
  HostCommands() { add_host_commands(table_, context_, platform_); }

  // Sends the request through the table's own check, so wrong names or arguments come back as an
  // Error. The run mode is not consulted: background commands also finish before this returns, and
  // their exceptions reach the test.
  CommandResult call(const std::string& name, json args = json::object()) const {
    const auto command = table_.check(json{{"cmd", name}, {"args", args}});
    if (!command) return Error{command.error()};
    return command.value()->run(args);
  }

  // A failed command records a test failure and yields null. Tests expecting null therefore still
  // fail on an error, through the EXPECT here.
  ordered_json answer(const std::string& name, json args = json::object()) const {
    const auto result = call(name, args);
    EXPECT_TRUE(result.ok()) << result.error();
    return result ? result.value() : ordered_json();
  }

  // An empty path stands for a cancelled dialog. The ASSERT leaves only this helper, so the
  // calling test carries on after a failure.
  void queue(const std::string& kind, const std::filesystem::path& value) {
    ASSERT_TRUE(dialogs_.queue_answer(kind, value.native()).ok());
  }

  TempFolder folder_;
  std::filesystem::path exe_folder_ = folder_.make_folder("exe");
  HostContext context_{exe_folder_, std::nullopt};
  std::ostringstream dialog_log_;
  ScriptedDialogs dialogs_{dialog_log_};
  std::vector<std::pair<std::string, ordered_json>> events_;
  std::vector<std::string> launched_;
  HostPlatform platform_{
      dialogs_,
      [this](const std::string& event, const ordered_json& payload) { events_.emplace_back(event, payload); },
      [this](const std::string& url) -> Result<std::monostate> {
        // Recorded before the simulated failure, so a test can tell an address the system could
        // not open from one the command refused to pass on.
        launched_.push_back(url);
        if (url.find("unreachable") != std::string::npos) return Error{"no handler for this address"};
        return std::monostate{};
      },
      [](const std::string& path) -> std::optional<std::string> {
        // The list names one page and only that page has content, the smallest player a web export
        // can copy.
        if (path == "player-files.txt") return "index.html\n";
        if (path == "index.html") return "<head></head>";
        return std::nullopt;
      },
  };
  CommandTable table_;
};

struct Registration {
  std::string name;
  std::vector<std::pair<std::string, ArgType>> args;
  RunMode mode;
};

// Argument order counts, since the lists are compared as vectors. The loop looks up only the names
// listed here, so a new command needs its own row to be covered.
TEST_F(HostCommands, RegistersEveryCommandWithItsArgumentsAndRunMode) {
  const auto text = ArgType::Text;
  const std::vector<Registration> expected = {
      {"project_root", {}, RunMode::AtOnce},
      {"open_project_folder", {}, RunMode::Background},
      {"new_project_folder", {{"title", text}}, RunMode::Background},
      {"save_project_file", {{"relPath", text}, {"contents", text}}, RunMode::AtOnce},
      {"prune_backups", {{"keep", ArgType::UnsignedInteger}}, RunMode::AtOnce},
      {"rescan_assets", {}, RunMode::AtOnce},
      {"list_backup_runs", {}, RunMode::AtOnce},
      {"read_backup_file", {{"run", text}, {"relPath", text}}, RunMode::AtOnce},
      {"list_audio", {}, RunMode::AtOnce},
      {"import_audio_file", {}, RunMode::Background},
      {"is_release", {}, RunMode::AtOnce},
      {"external_assets_root", {}, RunMode::AtOnce},
      {"save_report", {{"text", text}}, RunMode::AtOnce},
      {"open_url", {{"url", text}}, RunMode::AtOnce},
      {"export_game", {{"title", text}, {"release", ArgType::Boolean}}, RunMode::Background},
      {"export_web_game", {{"title", text}}, RunMode::Background},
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

TEST_F(HostCommands, WithoutAProjectThereIsNoRootAndNoRelease) {
  EXPECT_EQ(answer("project_root"), nullptr);
  EXPECT_EQ(answer("external_assets_root"), nullptr);
  EXPECT_EQ(answer("is_release"), false);
}

TEST_F(HostCommands, AProjectIsAnsweredByItsDisplayPath) {
  folder_.write("pottery/project.json", "{}");
  // The detour through ".." must not show up in the answers, which use the display form of the
  // path.
  context_.set_current_project((folder_.path() / "pottery/../pottery").native());

  const auto display = display_path(folder_.path() / "pottery");
  EXPECT_EQ(answer("project_root"), display);
  EXPECT_EQ(answer("external_assets_root"), display);
  EXPECT_EQ(answer("is_release"), false);
}

TEST_F(HostCommands, AReleaseMarkerCountsAsARegularFileInTheDataRoot) {
  // Without a project the data root is exe folder/"gamedata", whether or not it exists.
  folder_.make_folder("exe/gamedata/.release");
  EXPECT_EQ(answer("is_release"), false);
  std::filesystem::remove(exe_folder_ / "gamedata/.release");
  folder_.write("exe/gamedata/.release", "");
  EXPECT_EQ(answer("is_release"), true);

  folder_.write("pottery/project.json", "{}");
  // Choosing a project moves the data root, so the marker still lying in exe/gamedata stops
  // counting.
  context_.set_current_project((folder_.path() / "pottery").native());
  EXPECT_EQ(answer("is_release"), false);
  folder_.write("pottery/.release", "");
  EXPECT_EQ(answer("is_release"), true);
}

TEST_F(HostCommands, APakBesideTheExecutableWinsOverTheProject) {
  folder_.write("exe/gamedata/project.json", "{}");
  // A folder called gamedata.pak is not a pak, so the plain gamedata folder is still used.
  folder_.make_folder("exe/gamedata.pak");
  EXPECT_EQ(answer("external_assets_root"), display_path(exe_folder_ / "gamedata"));
  EXPECT_EQ(answer("is_release"), false);

  std::filesystem::remove(exe_folder_ / "gamedata.pak");
  folder_.write("exe/gamedata.pak", "pak");
  // A pak is reported by its native path, unlike a folder's display path, and makes the build a
  // release without a marker file.
  EXPECT_EQ(answer("external_assets_root"), (exe_folder_ / "gamedata.pak").native());
  EXPECT_EQ(answer("is_release"), true);
}

TEST_F(HostCommands, OpenProjectFolderTakesOnlyAProject) {
  folder_.write("pottery/project.json", "{}");
  const auto not_a_project = folder_.make_folder("photos");
  // Three dialogs in order: cancelled, a folder without project.json, then a project. The first
  // two must leave project_root null.
  queue("folder", "");
  queue("folder", not_a_project);
  queue("folder", folder_.path() / "pottery");

  EXPECT_EQ(answer("open_project_folder"), nullptr) << "cancelled";
  EXPECT_EQ(call("open_project_folder").error(), "project.json が見つかりません: " + not_a_project.native());
  EXPECT_EQ(answer("project_root"), nullptr);
  EXPECT_EQ(answer("open_project_folder"), (folder_.path() / "pottery").native());
  EXPECT_EQ(answer("project_root"), display_path(folder_.path() / "pottery"));
}

TEST_F(HostCommands, AFolderDialogWithoutAnAnswerFailsTheCommand) {
  // A dialog with nothing queued throws, unlike a queued empty answer, which means cancelled. A
  // test that forgets to queue an answer therefore fails loudly.
  EXPECT_THROW(call("open_project_folder"), std::runtime_error);
}

TEST_F(HostCommands, NewProjectFolderBecomesTheProjectThePagesRead) {
  // The chosen folder does not exist yet; the command has to create it and make it the current
  // project.
  queue("folder", folder_.path() / "fresh");
  EXPECT_EQ(answer("new_project_folder", {{"title", "窯"}}), (folder_.path() / "fresh").native());
  EXPECT_EQ(answer("project_root"), display_path(folder_.path() / "fresh"));
  EXPECT_EQ(answer("list_audio"), ordered_json::array());

  const auto source = folder_.write("downloads/touch.wav", "RIFF");
  queue("file", source);
  // The same file is imported twice: the second copy gets the suffix _2 instead of replacing the
  // first.
  queue("file", source);
  queue("file", "");
  EXPECT_EQ(answer("import_audio_file"), "audio/touch.wav");
  EXPECT_EQ(answer("import_audio_file"), "audio/touch_2.wav");
  EXPECT_EQ(answer("import_audio_file"), nullptr);
  EXPECT_EQ(answer("list_audio"), ordered_json::array({"audio/touch.wav", "audio/touch_2.wav"}));

  EXPECT_EQ(answer("save_project_file", {{"relPath", "scenes/title.json"}, {"contents", "{}\n"}}),
            (folder_.path() / "fresh/scenes/title.json").native());
  EXPECT_EQ(call("save_project_file", {{"relPath", "../escape.json"}, {"contents", ""}}).error(),
            "プロジェクトフォルダの外は扱えません: ../escape.json");
  EXPECT_EQ(answer("prune_backups", {{"keep", 0}}), 1);
  // The answer is a JSON string holding the list's text, not a JSON array. It is empty although
  // two sounds were imported.
  EXPECT_EQ(answer("rescan_assets"), "[\n\n]\n");
}

TEST_F(HostCommands, SaveReportWritesBesideTheExecutable) {
  EXPECT_EQ(answer("save_report", {{"text", "fps 60"}}), (exe_folder_ / "bench_result.txt").native());
  EXPECT_EQ(testing::read_text(exe_folder_ / "bench_result.txt"), "fps 60");
}

TEST_F(HostCommands, OpenUrlHandsOnlyWebAddressesToTheSystem) {
  // The scheme is matched exactly, so capitals or a leading space are enough for a refusal, and
  // the system is not asked.
  for (const auto* refused : {"HTTP://example.com/", "Https://example.com/", "file:///etc/passwd", "javascript:alert(1)",
                              " https://example.com/", "mailto:a@example.com", ""}) {
    EXPECT_EQ(call("open_url", {{"url", refused}}).error(), "http/https のURLのみ開けます") << refused;
  }
  EXPECT_TRUE(launched_.empty());
  EXPECT_EQ(answer("open_url", {{"url", "https://example.com/pottery"}}), nullptr);
  EXPECT_EQ(answer("open_url", {{"url", "http://127.0.0.1:8080/"}}), nullptr);
  EXPECT_EQ(call("open_url", {{"url", "https://unreachable.example/"}}).error(), "no handler for this address");
  // The unreachable address is listed too: it passed the scheme check, and its error came from the
  // opener.
  EXPECT_EQ(launched_, (std::vector<std::string>{"https://example.com/pottery", "http://127.0.0.1:8080/",
                                                 "https://unreachable.example/"}));
}

TEST_F(HostCommands, ExportGameAsksForTheDestinationAndReportsProgress) {
  ::unsetenv("POKIRA_PLAYER");
  folder_.write("exe/pokira-player", "player");
  folder_.write("pottery/project.json", "{}");
  context_.set_current_project((folder_.path() / "pottery").native());
  queue("folder", "");
  EXPECT_EQ(answer("export_game", {{"title", "Pot"}, {"release", true}}), nullptr);
  EXPECT_TRUE(events_.empty()) << "nothing starts before a destination is chosen";

  queue("folder", folder_.path() / "out");
  const auto result = answer("export_game", {{"title", "Pot"}, {"release", true}});
  // One data file, and 8 bytes: 2 for "{}" plus 6 for "player".
  EXPECT_EQ(result.dump(), R"({"dest":")" + display_path(folder_.path() / "out") + R"(","exe":"Pot","files":1,"bytes":8})");
  // The destination is new, so there is no clearing step: five events, where a release export over
  // an earlier one reports six.
  ASSERT_EQ(events_.size(), 5u);
  EXPECT_EQ(events_.front(), (std::pair<std::string, ordered_json>{"export:progress", {"下ごしらえ", 0}}));
  EXPECT_EQ(events_.back(), (std::pair<std::string, ordered_json>{"export:progress", {"できました", 100}}));
  EXPECT_EQ(read_pak(folder_.path() / "out/gamedata.pak").index->entries.at("project.json"), "{}");

  std::filesystem::remove(exe_folder_ / "pokira-player");
  // No folder answer is queued here and a dialog would throw, so the missing player must be
  // reported before a destination is asked for.
  EXPECT_TRUE(call("export_game", {{"title", "Pot"}, {"release", false}}).error().starts_with("Player のひな型が見つかりません。"));
}

TEST_F(HostCommands, ExportWebGameAsksForTheFolderAndTakesThePagesTheWindowShows) {
  folder_.write("pottery/project.json", "{}");
  context_.set_current_project((folder_.path() / "pottery").native());
  queue("folder", "");
  EXPECT_EQ(answer("export_web_game", {{"title", "Pot"}}), nullptr);
  EXPECT_TRUE(events_.empty()) << "nothing starts before a destination is chosen";

  queue("folder", folder_.path() / "web");
  const auto result = answer("export_web_game", {{"title", "Pot"}});
  // The zip is placed beside the chosen folder, not inside it.
  EXPECT_EQ(result["zip"], display_path(folder_.path() / "web.zip"));
  // The page comes from the platform's page source, with a marker inserted right after the opening
  // head tag. No player program was put beside the executable, as a web export does not need one.
  EXPECT_EQ(testing::read_text(folder_.path() / "web/index.html"), "<head><meta name=\"pokira-build\" content=\"web\">\n</head>");
  EXPECT_EQ(events_.front(), (std::pair<std::string, ordered_json>{"export:progress", {"下ごしらえ", 0}}));
  EXPECT_EQ(events_.back(), (std::pair<std::string, ordered_json>{"export:progress", {"できました", 100}}));
}

}  // namespace
}  // namespace pokira
