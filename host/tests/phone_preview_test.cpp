/*
 * Covers the parts behind previewing a game on a phone, each on its own and without a running
 * server. route_preview_request turns method, target and host into a kind and a path or a refusal;
 * PreviewAccess counts wrong tokens per address; the network functions sort addresses;
 * PreviewDevices tracks connected phones; and PreviewFiles supplies page files and game data.
 * Times and requests are passed in as plain values, so nothing waits or opens a connection.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "local_network.hpp"
#include "preview_access.hpp"
#include "preview_devices.hpp"
#include "preview_files.hpp"
#include "preview_route.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;
using Kind = PreviewRoute::Kind;

const std::string kToken = "0123456789abcdef0123456789abcdef";
// The Host values that are accepted, port included.
const std::vector<std::string> kHosts = {"127.0.0.1:8123", "192.168.1.20:8123"};

struct RouteCase {
  const char* label;
  const char* method;
  std::string target;
  const char* host;
  Kind kind;
  // Zero for a request that is placed, otherwise the HTTP status of the refusal.
  int status;
  // Without the token, the query and the gamedata prefix, and percent-decoded. Empty for refusals,
  // events and reports.
  const char* path;
};

TEST(PhonePreviewRoute, PlacesEveryRequestOrRefusesIt) {
  const std::string t = "/" + kToken;
  // Apart from the token and absolute-URL cases, a refused request carries the right token at the
  // front and has one thing wrong, so its status shows which check stopped it. One wrong token
  // differs in just its last character, and another is a true prefix. Encoded dots and separators
  // are refused like plain ones, which requires looking at the path after decoding.
  const std::vector<RouteCase> cases = {
      {"the page", "GET", t + "/", "127.0.0.1:8123", Kind::Page, 0, "index.html"},
      {"the bare token", "GET", t, "127.0.0.1:8123", Kind::Page, 0, "index.html"},
      {"a page file on the network address", "HEAD", t + "/assets/player.js?v=2", "192.168.1.20:8123", Kind::Page, 0,
       "assets/player.js"},
      {"game data, decoded", "GET", t + "/gamedata/assets/%E5%A3%BA.png", "127.0.0.1:8123", Kind::GameData, 0,
       "assets/壺.png"},
      {"the event stream", "GET", t + "/events?d=a&w=390&h=844", "127.0.0.1:8123", Kind::Events, 0, ""},
      {"a report", "GET", t + "/report?d=a&ms=16.7", "127.0.0.1:8123", Kind::Report, 0, ""},
      {"no token", "GET", "/index.html", "127.0.0.1:8123", Kind::Refused, 403, ""},
      {"a wrong token", "GET", "/0123456789abcdef0123456789abcdee/", "127.0.0.1:8123", Kind::Refused, 403, ""},
      {"a token prefix", "GET", "/0123456789abcdef/", "127.0.0.1:8123", Kind::Refused, 403, ""},
      {"a write", "POST", t + "/", "127.0.0.1:8123", Kind::Refused, 405, ""},
      {"a removal", "DELETE", t + "/gamedata/project.json", "127.0.0.1:8123", Kind::Refused, 405, ""},
      {"another server's name", "GET", t + "/", "evil.example:8123", Kind::Refused, 421, ""},
      {"another port", "GET", t + "/", "127.0.0.1:80", Kind::Refused, 421, ""},
      {"an absolute URL", "GET", "http://127.0.0.1:8123" + t + "/", "127.0.0.1:8123", Kind::Refused, 400, ""},
      {"a parent folder", "GET", t + "/gamedata/../../etc/passwd", "127.0.0.1:8123", Kind::Refused, 400, ""},
      {"an encoded parent folder", "GET", t + "/gamedata/%2e%2e/x", "127.0.0.1:8123", Kind::Refused, 400, ""},
      {"an encoded separator", "GET", t + "/gamedata/scenes%2f..%2fx", "127.0.0.1:8123", Kind::Refused, 400, ""},
      {"an encoded backslash", "GET", t + "/gamedata/a%5Cb", "127.0.0.1:8123", Kind::Refused, 400, ""},
      {"a backslash", "GET", t + "/gamedata/a\\b", "127.0.0.1:8123", Kind::Refused, 400, ""},
      {"a NUL", "GET", t + "/gamedata/a%00.png", "127.0.0.1:8123", Kind::Refused, 400, ""},
      {"a very long URL", "GET", t + "/" + std::string(3000, 'a'), "127.0.0.1:8123", Kind::Refused, 414, ""},
      {"the game data folder itself", "GET", t + "/gamedata/", "127.0.0.1:8123", Kind::Refused, 404, ""},
  };
  for (const auto& c : cases) {
    const auto route = route_preview_request({c.method, c.target, c.host}, kToken, kHosts);
    EXPECT_EQ(route.kind, c.kind) << c.label;
    EXPECT_EQ(route.status, c.status) << c.label;
    EXPECT_EQ(route.path, c.path) << c.label;
  }
}

TEST(PhonePreviewRoute, AnEmptyTokenOpensNothing) {
  // In "//" the part where the token belongs is empty and would equal an empty token, so a plain
  // comparison would let the request in.
  EXPECT_EQ(route_preview_request({"GET", "//", "127.0.0.1:8123"}, "", kHosts).status, 403);
}

TEST(PhonePreviewAccess, HoldsOffAnAddressThatGuessesTooOftenAndOnlyThatOne) {
  PreviewAccess access;
  // One moment serves as the base for all times below, so the window can pass without sleeping.
  const auto start = PreviewAccess::Clock::now();
  // One guess below the limit must not hold the address off; the next one does.
  for (int i = 0; i < PreviewAccess::kWrongGuessLimit - 1; ++i) access.note_wrong_token("192.168.1.9", start);
  EXPECT_FALSE(access.held_off("192.168.1.9", start));
  access.note_wrong_token("192.168.1.9", start);
  EXPECT_TRUE(access.held_off("192.168.1.9", start));
  EXPECT_FALSE(access.held_off("192.168.1.10", start));
  // The hold has already ended when exactly one window has passed.
  EXPECT_FALSE(access.held_off("192.168.1.9", start + PreviewAccess::kWindow));
  EXPECT_EQ(access.wrong_tokens(), static_cast<std::uint64_t>(PreviewAccess::kWrongGuessLimit));
  // Asking has a side effect: of the four held_off calls above, only the one that answered true is
  // counted.
  EXPECT_EQ(access.held_off_requests(), 1U);

  // Guesses spread wider than the window never add up.
  PreviewAccess slow;
  for (int i = 0; i < 3 * PreviewAccess::kWrongGuessLimit; ++i) {
    // The guesses lie a fifth of a window apart. Three times the limit are made in all, but just
    // about five are recent at one moment.
    slow.note_wrong_token("10.0.0.2", start + i * PreviewAccess::kWindow / 5);
  }
  EXPECT_FALSE(slow.held_off("10.0.0.2", start + 3 * PreviewAccess::kWrongGuessLimit * PreviewAccess::kWindow / 5));
}

TEST(PhonePreviewNetwork, TakesOnlyPrivateAddresses) {
  const std::map<std::string, bool> cases = {
      {"10.1.2.3", true},    {"172.16.0.1", true}, {"172.31.255.255", true}, {"172.32.0.1", false},
      {"192.168.0.5", true}, {"192.169.0.5", false}, {"127.0.0.1", false},    {"8.8.8.8", false},
      {"169.254.1.1", false}, {"fd12::1", true},     {"fe80::1", false},       {"2001:db8::1", false},
      {"not an address", false},
  };
  for (const auto& [address, local] : cases) EXPECT_EQ(is_local_network_address(address), local) << address;
  // The list depends on the machine, and on one without a private address this loop checks
  // nothing.
  for (const auto& address : local_network_addresses()) EXPECT_TRUE(is_local_network_address(address)) << address;
}

TEST(PhonePreviewDevices, BoundsTheConnectedDevicesAndKeepsTheirReports) {
  PreviewDevices devices;
  for (std::size_t i = 0; i < PreviewDevices::kLimit; ++i) {
    EXPECT_TRUE(devices.connect("d" + std::to_string(i), {"10.0.0.2", "Safari", 390, 844}));
  }
  // The table is full, so a new id is turned away.
  EXPECT_FALSE(devices.connect("one more", {"10.0.0.3", "Chrome", 1, 1}));
  // A known id updates its entry and takes no new place, so a phone can be turned even when the
  // table is full.
  EXPECT_TRUE(devices.connect("d0", {"10.0.0.2", "Safari", 844, 390}));  // the same phone, turned
  devices.disconnect("d1");
  EXPECT_TRUE(devices.connect("one more", {"10.0.0.3", "Chrome", 1, 1}));
  devices.report("d0", 16.9, 33.0);
  // A report from an unknown id must not add a device; the count checked below would exceed the
  // limit if it did.
  devices.report("unknown", 1, 1);
  const auto list = devices.to_json();
  EXPECT_EQ(devices.connected(), PreviewDevices::kLimit);
  // Searched by id, so the test does not depend on the order of the list.
  const auto d0 = std::find_if(list.begin(), list.end(), [](const auto& d) { return d["id"] == "d0"; });
  ASSERT_NE(d0, list.end());
  EXPECT_EQ((*d0)["width"], 844);
  EXPECT_EQ((*d0)["frameMs"], 16.9);
  EXPECT_EQ((*d0)["worstMs"], 33.0);
}

// Sets up a project with files an export carries and files it leaves out, and a second folder that
// must stay out of reach.
class PhonePreviewFiles : public ::testing::Test {
 protected:
  PhonePreviewFiles() {
    project.write("project.json", R"({"on":"disk"})");
    project.write("scenes/wheel.json", "{}");
    project.write("assets/a.png", "png");
    project.write(".pokira/recovery/journal.json", "journal");
    project.write("notes.md", "notes");
    outside.write("secret.txt", "secret");
    // The link lies in assets under an image's name, but its content is outside the project.
    std::filesystem::create_symlink(outside.path() / "secret.txt", project.path() / "assets/link.png");
  }

  PreviewFiles files() const {
    const std::map<std::string, std::string> page_files = {
        {"player-files.txt", "index.html\nassets/player.js\n"},
        {"index.html", "<html><head><title>t</title></head><body></body></html>"},
        {"assets/player.js", "js"},
        {"studio.html", "the studio"},
    };
    auto made = PreviewFiles::make(
        [page_files](const std::string& path) -> std::optional<std::string> {
          const auto found = page_files.find(path);
          if (found == page_files.end()) return std::nullopt;
          return found->second;
        },
        project.path());
    EXPECT_TRUE(made) << (made ? "" : made.error());
    return std::move(made).value();
  }

  TempFolder project;
  TempFolder outside;
};

TEST_F(PhonePreviewFiles, ServesThePlayersPageAsAWebGameThatFollowsEdits) {
  const auto preview = files();
  const auto index = preview.page("index.html");
  ASSERT_EQ(index.status, 200);
  // Neither the meta tag nor the marker is in the fixture's index.html, so both are added when the
  // page is served.
  EXPECT_NE(index.body.find(R"(<meta name="pokira-build" content="web">)"), std::string::npos);
  EXPECT_NE(index.body.find(kLivePreviewMarker), std::string::npos);
  EXPECT_EQ(preview.page("assets/player.js").body, "js");
  // The studio's own pages are not the game's.
  EXPECT_EQ(preview.page("studio.html").status, 404);
  // The list is used to decide what to serve, but it is not listed in itself.
  EXPECT_EQ(preview.page("player-files.txt").status, 404);
}

TEST_F(PhonePreviewFiles, ServesOnlyWhatAnExportCarries) {
  const auto preview = files();
  EXPECT_EQ(preview.game_data("assets/a.png").body, "png");
  // In turn: the studio's own folder, a file type left out of exports, a link leading outside, a
  // missing file and an absolute path. Just the refusal is fixed here, not its exact status.
  for (const char* refused : {".pokira/recovery/journal.json", "notes.md", "assets/link.png", "missing.png", "/etc/passwd"}) {
    const auto response = preview.game_data(refused);
    EXPECT_NE(response.status, 200) << refused;
    EXPECT_EQ(response.body.find("secret"), std::string::npos) << refused;
  }
}

TEST_F(PhonePreviewFiles, TheStudiosDocumentsStandInForThoseOnDiskAndSayWhatChanged) {
  auto preview = files();
  // On the first call both names count as changed, although the scene's text equals the file on
  // disk.
  EXPECT_EQ(preview.set_documents({{"project.json", R"({"on":"studio"})"}, {"scenes/wheel.json", "{}"}}),
            (std::set<std::string>{"project.json", "scenes/wheel.json"}));
  EXPECT_EQ(preview.game_data("project.json").body, R"({"on":"studio"})");
  EXPECT_EQ(preview.set_documents({{"project.json", R"({"on":"studio"})"}, {"scenes/wheel.json", R"({"x":1})"}}),
            (std::set<std::string>{"scenes/wheel.json"}));
  // A document left out of the new set counts as changed too, since the phone must go back to the
  // version on disk.
  EXPECT_EQ(preview.set_documents({{"project.json", R"({"on":"studio"})"}}), (std::set<std::string>{"scenes/wheel.json"}));
  EXPECT_EQ(preview.game_data("scenes/wheel.json").body, "{}");  // back to the file on disk
}

}  // namespace
}  // namespace pokira
