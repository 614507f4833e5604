/*
 * Checks the table that validates a call before its command runs. The fixture registers three
 * commands that together use text, boolean, unsigned integer and no arguments, and each case
 * passes one message to the check. It expects either the table's own entry back or an exact error
 * text. The last test looks commands up by name and runs one.
 */
#include "command_table.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pokira {
namespace {

using nlohmann::json;

struct CheckCase {
  std::string name;
  json message;
  std::optional<std::string> rejection;  // none: the call reaches the command
};

// The whole message is printed, so a failure shows the input that caused it as well as the case's
// name.
void PrintTo(const CheckCase& check_case, std::ostream* stream) { *stream << check_case.message.dump(); }

class CommandCheck : public ::testing::TestWithParam<CheckCase> {
 protected:
  CommandCheck() {
    // The command bodies return placeholders, since the check only hands back the entry and the
    // cases never run it. The order of the arguments matters: they are checked as declared, so a
    // call without any is told about title first.
    table_.add({"export_game", {{"title", ArgType::Text}, {"release", ArgType::Boolean}}, RunMode::Background,
                [](const json&) -> CommandResult { return nlohmann::ordered_json(nullptr); }});
    table_.add({"prune_backups", {{"keep", ArgType::UnsignedInteger}}, RunMode::AtOnce,
                [](const json&) -> CommandResult { return nlohmann::ordered_json(0); }});
    table_.add({"project_root", {}, RunMode::AtOnce, [](const json&) -> CommandResult { return nlohmann::ordered_json(nullptr); }});
  }

  CommandTable table_;
};

TEST_P(CommandCheck, RejectsMalformedCallsBeforeTheCommandRuns) {
  const auto& param = GetParam();
  const auto checked = table_.check(param.message);
  if (param.rejection) {
    ASSERT_FALSE(checked.ok());
    EXPECT_EQ(checked.error(), *param.rejection);
  } else {
    ASSERT_TRUE(checked.ok()) << checked.error();
    // The pointers are compared, so the check must return the stored entry and not a copy. Reading
    // cmd here is valid because an accepted message has it as text; on a const object a missing
    // key would be undefined behaviour.
    EXPECT_EQ(checked.value(), table_.find(param.message["cmd"].get<std::string>()));
  }
}

const std::string malformed = "コマンドの形式が正しくありません";

// Number cases differ in how the JSON library stores them: parsing 20 gives an unsigned value,
// 20LL a signed one and 20.0 a floating one, and all three must pass as whole numbers from 0 up.
// 1.5 has a fraction and 1e300 does not fit in 64 bits, so both are refused. Booleans are strict,
// and neither 1 nor "true" will do. Args may be left out when a command takes none, but if present
// they must be an object; an array or null is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandCheck,
    ::testing::Values(
        CheckCase{"not_an_object", json::array({"project_root"}), malformed},
        CheckCase{"text_message", json("project_root"), malformed},
        CheckCase{"no_cmd", json{{"args", json::object()}}, malformed},
        CheckCase{"cmd_not_text", json{{"cmd", 3}}, malformed},
        CheckCase{"unknown", json{{"cmd", "format_disk"}}, "不明なコマンドです: format_disk"},
        CheckCase{"unknown_by_case", json{{"cmd", "Project_Root"}}, "不明なコマンドです: Project_Root"},
        CheckCase{"no_args_needed", json{{"cmd", "project_root"}}, std::nullopt},
        CheckCase{"extra_args_ignored", json{{"cmd", "project_root"}, {"args", {{"x", 1}}}}, std::nullopt},
        CheckCase{"args_array", json{{"cmd", "project_root"}, {"args", json::array()}},
                  "project_root: 引数はオブジェクトで渡してください"},
        CheckCase{"args_null", json{{"cmd", "project_root"}, {"args", nullptr}},
                  "project_root: 引数はオブジェクトで渡してください"},
        CheckCase{"args_missing", json{{"cmd", "export_game"}}, "export_game: 引数 title がありません"},
        CheckCase{"second_arg_missing", json{{"cmd", "export_game"}, {"args", {{"title", "x"}}}},
                  "export_game: 引数 release がありません"},
        CheckCase{"text_given_number", json{{"cmd", "export_game"}, {"args", {{"title", 1}, {"release", true}}}},
                  "export_game: 引数 title は文字列で渡してください"},
        CheckCase{"boolean_given_text",
                  json{{"cmd", "export_game"}, {"args", {{"title", "x"}, {"release", "true"}}}},
                  "export_game: 引数 release は真偽値で渡してください"},
        CheckCase{"boolean_given_number", json{{"cmd", "export_game"}, {"args", {{"title", "x"}, {"release", 1}}}},
                  "export_game: 引数 release は真偽値で渡してください"},
        CheckCase{"well_formed", json{{"cmd", "export_game"}, {"args", {{"title", ""}, {"release", false}}}},
                  std::nullopt},
        CheckCase{"keep_20", json::parse(R"({"cmd":"prune_backups","args":{"keep":20}})"), std::nullopt},
        CheckCase{"keep_20_float", json::parse(R"({"cmd":"prune_backups","args":{"keep":20.0}})"), std::nullopt},
        CheckCase{"keep_0", json::parse(R"({"cmd":"prune_backups","args":{"keep":0}})"), std::nullopt},
        CheckCase{"keep_signed_20", json{{"cmd", "prune_backups"}, {"args", {{"keep", 20LL}}}}, std::nullopt},
        CheckCase{"keep_negative", json::parse(R"({"cmd":"prune_backups","args":{"keep":-1}})"),
                  "prune_backups: 引数 keep は0 以上の整数で渡してください"},
        CheckCase{"keep_fraction", json::parse(R"({"cmd":"prune_backups","args":{"keep":1.5}})"),
                  "prune_backups: 引数 keep は0 以上の整数で渡してください"},
        CheckCase{"keep_beyond_64_bits", json::parse(R"({"cmd":"prune_backups","args":{"keep":1e300}})"),
                  "prune_backups: 引数 keep は0 以上の整数で渡してください"},
        CheckCase{"keep_text", json::parse(R"({"cmd":"prune_backups","args":{"keep":"20"}})"),
                  "prune_backups: 引数 keep は0 以上の整数で渡してください"},
        CheckCase{"keep_null", json::parse(R"({"cmd":"prune_backups","args":{"keep":null}})"),
                  "prune_backups: 引数 keep は0 以上の整数で渡してください"}),
    [](const auto& info) { return info.param.name; });

TEST(CommandTable, FindsOnlyWhatWasAdded) {
  CommandTable table;
  table.add({"list_audio", {}, RunMode::AtOnce, [](const json&) -> CommandResult { return nlohmann::ordered_json::array(); }});
  // This must be an ASSERT, as the next line calls through the pointer.
  ASSERT_NE(table.find("list_audio"), nullptr);
  EXPECT_EQ(table.find("list_audio")->run(json::object()).value(), json::array());
  // The name is one letter short, so a lookup by prefix would fail here.
  EXPECT_EQ(table.find("list_audi"), nullptr);
}

}  // namespace
}  // namespace pokira
