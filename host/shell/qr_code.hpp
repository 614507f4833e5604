#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pokira {

// The QR code of text, row by row, each module "1" (dark) or "0"; nothing when the machine lacks
// libqrencode. The library is opened only when a code is asked for, so an exported game — the same
// executable — never needs it on a player's machine.
std::optional<std::vector<std::string>> qr_code_rows(const std::string& text);

}  // namespace pokira
