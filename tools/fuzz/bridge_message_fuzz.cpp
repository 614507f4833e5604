// libFuzzer target: a text a page posts to the bridge, through the key check and the command
// table's argument check, and the same text as a navigation target. Nothing passes without the
// key, a checked call has every argument it declares with its type, and the window never follows
// an address outside its own pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bridge_message.hpp"
#include "command_table.hpp"

namespace {

constexpr char key[] = "00112233445566778899aabbccddeeff";

const pokira::CommandTable& table() {
  static const pokira::CommandTable commands = [] {
    pokira::CommandTable built;
    const auto none = [](const nlohmann::json&) -> pokira::CommandResult { return nlohmann::ordered_json(nullptr); };
    built.add({"save_project_file", {{"relPath", pokira::ArgType::Text}, {"contents", pokira::ArgType::Text}},
               pokira::RunMode::AtOnce, none});
    built.add({"prune_backups", {{"keep", pokira::ArgType::UnsignedInteger}}, pokira::RunMode::AtOnce, none});
    built.add({"export_game", {{"title", pokira::ArgType::Text}, {"release", pokira::ArgType::Boolean}},
               pokira::RunMode::Background, none});
    built.add({"is_release", {}, pokira::RunMode::AtOnce, none});
    return built;
  }();
  return commands;
}

bool has_type(const nlohmann::json& value, pokira::ArgType type) {
  switch (type) {
    case pokira::ArgType::Text:
      return value.is_string();
    case pokira::ArgType::Boolean:
      return value.is_boolean();
    case pokira::ArgType::UnsignedInteger:
      return value.is_number() && value.get<double>() >= 0;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto navigation = pokira::decide_navigation(text, size % 2 == 0);
  if (navigation == pokira::Navigation::Allow && !pokira::is_own_page_uri(text)) std::abort();
  if (navigation == pokira::Navigation::OpenInBrowser && !text.starts_with("http://") && !text.starts_with("https://")) {
    std::abort();
  }

  // The text as posted, and the same text with the key put in, so that the argument check is reached.
  if (pokira::parse_bridge_message(text, key) && text.find(key) == std::string_view::npos) std::abort();
  auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return 0;
  document["key"] = key;
  const auto message = pokira::parse_bridge_message(document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), key);
  if (!message) return 0;
  if (message.value().contains("key")) std::abort();
  const auto checked = table().check(message.value());
  if (!checked) return 0;
  const auto& args = message.value().contains("args") ? message.value()["args"] : nlohmann::json::object();
  for (const auto& argument : checked.value()->args) {
    if (!args.contains(argument.name) || !has_type(args[argument.name], argument.type)) std::abort();
  }
  return 0;
}
