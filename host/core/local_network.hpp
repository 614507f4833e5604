#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pokira {

// An IPv4 address of a private network (10/8, 172.16/12, 192.168/16) or an IPv6 unique local one
// (fc00::/7): what a phone on the same home or office network reaches and the internet does not.
bool is_local_network_address(std::string_view address);

// The machine's own addresses that is_local_network_address accepts, in the order the system lists
// its interfaces.
std::vector<std::string> local_network_addresses();

}  // namespace pokira
