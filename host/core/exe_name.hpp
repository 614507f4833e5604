#pragma once

#include <string>
#include <string_view>

namespace pokira {

// The base name of an exported game's executable from its title: characters that file systems
// refuse (\ / : * ? " < > |) and control characters become "_", white space and then dots are
// trimmed at both ends, and nothing left gives "MyGame". On Linux it is the whole file name: a
// desktop would take a file ending in ".exe" for a Windows program.
std::string sanitize_exe_name(std::string_view title);

}  // namespace pokira
