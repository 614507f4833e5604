/*
 * Keeps commands by name and checks bridge messages against the arguments each command declares.
 * check finds the command, tests its declared arguments in order and stops at the first mismatch
 * with a text naming the command and the argument. It runs nothing itself: the caller gets a
 * pointer into the table. Arguments that no spec names are not reported.
 */
#include "command_table.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

namespace pokira {
namespace {

// Page scripts have one number type, so 20 may arrive as 20.0; anything that is not a whole,
// non-negative number that fits the command's unsigned integer is refused.
bool is_unsigned_integer(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return true;
  // Signed values come from numbers below zero or from JSON built out of C++ ints, so -1 is
  // refused and a signed 5 passes.
  if (value.is_number_integer()) return value.get<std::int64_t>() >= 0;
  if (value.is_number_float()) {
    const auto number = value.get<double>();
    constexpr double unsigned_limit = 18446744073709551616.0;  // 2^64
    // The bound is strict because 2^64 is one past the largest 64-bit value. The floor test turns
    // away 20.5 and lets 20.0 through.
    return std::isfinite(number) && number >= 0 && number < unsigned_limit && std::floor(number) == number;
  }
  return false;
}

bool is_file_texts(const nlohmann::json& value) {
  if (!value.is_array()) return false;
  for (const auto& file : value) {
    // Presence is tested before each access, since operator[] on a const object must not be given
    // a missing key.
    if (!file.is_object() || !file.contains("relPath") || !file["relPath"].is_string() || !file.contains("contents") ||
        !file["contents"].is_string()) {
      return false;
    }
  }
  return true;
}

bool has_type(const nlohmann::json& value, ArgType type) {
  switch (type) {
    case ArgType::Text:
      return value.is_string();
    case ArgType::Boolean:
      return value.is_boolean();
    case ArgType::UnsignedInteger:
      return is_unsigned_integer(value);
    case ArgType::FileTexts:
      return is_file_texts(value);
  }
  return false;
}

std::string type_label(ArgType type) {
  switch (type) {
    case ArgType::Text:
      return "文字列";
    case ArgType::Boolean:
      return "真偽値";
    case ArgType::UnsignedInteger:
      return "0 以上の整数";
    case ArgType::FileTexts:
      return "relPath と contents（文字列）を持つオブジェクトの配列";
  }
  return {};
}

}  // namespace

void CommandTable::add(Command command) {
  // Copied out first, because command, which holds the name too, is moved into the map by the next
  // call.
  auto name = command.name;
  // A second command of the same name replaces the first in place, so pointers from find then show
  // the new one.
  commands_.insert_or_assign(std::move(name), std::move(command));
}

const Command* CommandTable::find(const std::string& name) const {
  const auto found = commands_.find(name);
  return found == commands_.end() ? nullptr : &found->second;
}

Result<const Command*> CommandTable::check(const nlohmann::json& message) const {
  if (!message.is_object() || !message.contains("cmd") || !message["cmd"].is_string()) {
    return Error{"コマンドの形式が正しくありません"};
  }
  const auto& name = message["cmd"].get_ref<const std::string&>();
  const auto* command = find(name);
  if (!command) return Error{"不明なコマンドです: " + name};

  static const auto no_args = nlohmann::json::object();
  // A message without args is checked as if it had sent an empty object, so commands that declare
  // no arguments may omit it.
  const auto& args = message.contains("args") ? message["args"] : no_args;
  if (!args.is_object()) return Error{name + ": 引数はオブジェクトで渡してください"};
  for (const auto& spec : command->args) {
    // There are no optional arguments: each declared one must be present.
    if (!args.contains(spec.name)) return Error{name + ": 引数 " + spec.name + " がありません"};
    if (!has_type(args[spec.name], spec.type)) {
      return Error{name + ": 引数 " + spec.name + " は" + type_label(spec.type) + "で渡してください"};
    }
  }
  return command;
}

}  // namespace pokira
