/*
 * Lists this machine's private network addresses by passing each interface address, as text,
 * through the same test that callers can use on their own.
 */
#include "local_network.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <array>
#include <string>

namespace pokira {

bool is_local_network_address(std::string_view address) {
  // inet_pton needs a terminated string, which a string_view does not promise.
  const std::string text(address);
  std::array<unsigned char, 16> bytes{};
  if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1) {
    // The mask keeps 172.16 to 172.31: 20 & 0xF0 is 16, while 32 & 0xF0 is 32.
    return bytes[0] == 10 || (bytes[0] == 172 && (bytes[1] & 0xF0) == 16) || (bytes[0] == 192 && bytes[1] == 168);
  }
  // Accepts fc00::/7, so fd12::1 passes and the link-local fe80::1 does not.
  if (inet_pton(AF_INET6, text.c_str(), bytes.data()) == 1) return (bytes[0] & 0xFE) == 0xFC;
  return false;
}

std::vector<std::string> local_network_addresses() {
  std::vector<std::string> found;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return found;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // An interface may carry no address at all, so the pointer is tested first.
    if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP)) continue;
    std::array<char, INET6_ADDRSTRLEN> text{};
    const int family = entry->ifa_addr->sa_family;
    const void* raw = nullptr;
    if (family == AF_INET) raw = &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
    if (family == AF_INET6) raw = &reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr)->sin6_addr;
    if (!raw || !inet_ntop(family, raw, text.data(), text.size())) continue;
    if (is_local_network_address(text.data())) found.emplace_back(text.data());
  }
  // raw points into this list, so it is freed only after the loop.
  freeifaddrs(list);
  return found;
}

}  // namespace pokira
