#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "result.hpp"

namespace pokira {

// FileTexts: a list of files to write, each an object with the texts relPath and contents.
enum class ArgType { Text, Boolean, UnsignedInteger, FileTexts };

struct ArgSpec {
  std::string name;
  ArgType type;
};

// "At once" commands run on the main thread; "background" ones on a worker, because they wait for a
// native dialog.
enum class RunMode { AtOnce, Background };

// Results keep their keys in the order the command writes them (an export result lists its
// destination first).
using CommandResult = Result<nlohmann::ordered_json>;
using CommandFunction = std::function<CommandResult(const nlohmann::json& args)>;

struct Command {
  std::string name;
  std::vector<ArgSpec> args;
  RunMode mode = RunMode::AtOnce;
  CommandFunction run;
};

// Maps command names to their functions and checks a call's arguments before anything runs.
class CommandTable {
 public:
  void add(Command command);
  const Command* find(const std::string& name) const;

  // The bridge message {cmd, args} resolved to its command, or the text the call is rejected with.
  Result<const Command*> check(const nlohmann::json& message) const;

 private:
  std::map<std::string, Command> commands_;
};

}  // namespace pokira
