/*
 * Checks which status, headers and body the two schemes give for a request path. A table of cases
 * runs through one parameterised test: the helpers file, refused and unreadable build the expected
 * answer, and the fixture lays out one folder that both handlers serve. Separate tests cover what
 * the table does not: a missing web root, the content types on their own, the removal of leading
 * slashes, large files handed on as open descriptors, and hard links.
 */
#include "scheme_response.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "confined_root.hpp"
#include "file_read.hpp"
#include "os_error.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

enum class Scheme { Webui, Gamedata };

// The meaning of body follows the status, and error_number matters for a 404 only, the one answer
// whose text is built from it.
struct Expected {
  int status;
  std::string content_type;
  std::string body;  // for a text 404: the file below the root, followed by ": " and the errno's text
                     // for a 403: the decoded path the refusal names
  int error_number = 0;
};

struct SchemeCase {
  Scheme scheme;
  std::string uri_path;
  Expected expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SchemeCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const SchemeCase& scheme_case, std::ostream* stream) {
  *stream << (scheme_case.scheme == Scheme::Webui ? "webui " : "gamedata ") << scheme_case.uri_path;
}

Expected file(std::string content_type, std::string body) {
  return {200, std::move(content_type), std::move(body)};
}
// Errors are plain text under both schemes, so neither this helper nor unreadable takes a content
// type.
Expected refused(std::string decoded) { return {403, "text/plain; charset=utf-8", std::move(decoded)}; }
Expected unreadable(std::string relative, int error_number) {
  return {404, "text/plain; charset=utf-8", std::move(relative), error_number};
}

// Both schemes serve the same folder here, so a case shows the difference between them.
class SchemeHandlers : public ::testing::TestWithParam<SchemeCase> {
 protected:
  SchemeHandlers() {
    root_ = folder_.make_folder("root");
    // The file lies beside the root, so "../secret.txt" names something that exists: a handler
    // that followed it would answer 200 with "outside", not a 404.
    folder_.write("secret.txt", "outside");
    folder_.write("root/index.html", "<main>");
    folder_.write("root/assets/app.JS", "boot()");
    // The two names differ in case only and hold different bytes, so the body shows which file was
    // opened. This needs a case-sensitive file system; elsewhere the second write would replace
    // the first.
    folder_.write("root/assets/kiln/bg.PNG", "PNG upper");
    folder_.write("root/assets/kiln/bg.png", "PNG lower");
    folder_.write("root/scenes/kiln.json", "{}");
    // Only one hexadecimal digit follows the percent sign, so "%4." is no escape and has to pass
    // through decoding unchanged.
    folder_.write("root/100%4.txt", "literal percent");
    folder_.write("root/\u3042 b.json", "[1]");
  }

  SchemeResponse respond(const SchemeCase& scheme_case) const {
    return scheme_case.scheme == Scheme::Webui ? webui_response(root_, scheme_case.uri_path)
                                               : gamedata_folder_response(root_, scheme_case.uri_path);
  }

  TempFolder folder_;
  std::filesystem::path root_;
};

TEST_P(SchemeHandlers, AnswersWithTheExpectedShape) {
  const auto& expected = GetParam().expected;
  const auto response = respond(GetParam());
  EXPECT_EQ(response.status, expected.status);
  if (expected.status == 200) {
    // The whole header list is compared, so an extra header fails as a missing one does. The error
    // branch expects the content type alone, without the origin and cache headers.
    const decltype(response.headers) headers = {{"Content-Type", expected.content_type},
                                                {"Access-Control-Allow-Origin", "*"},
                                                {"Cache-Control", "no-cache"}};
    EXPECT_EQ(response.headers, headers);
    EXPECT_EQ(response.body, expected.body);
  } else {
    const decltype(response.headers) headers = {{"Content-Type", expected.content_type}};
    EXPECT_EQ(response.headers, headers);
    // For "/missing.js" this is the full path of missing.js below the root, then ": " and the text
    // for ENOENT. A 403 names the decoded request path instead, without the root.
    EXPECT_EQ(response.body, expected.status == 403 ? "プロジェクトフォルダの外は扱えません: " + expected.body
                                                    : (root_ / expected.body).native() + ": " + os_error_text(expected.error_number));
  }
}

// Pairs of cases show the differences: "/" gives index.html to Webui but is refused by Gamedata,
// and bg.PNG is an image for Webui but plain bytes for Gamedata. A decoded backslash counts as a
// separator, so "kiln%5Cbg.png" finds the file, while refusals repeat it as it was decoded.
// "/%2Fetc%2Fpasswd" loses its one literal slash, decodes to "/etc/passwd" and is refused as
// absolute. The last case gives the length 21, which is 16 characters, the NUL and ".png", because
// the string would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchemeHandlers,
    ::testing::Values(
        SchemeCase{Scheme::Webui, "/", file("text/html; charset=utf-8", "<main>")},
        SchemeCase{Scheme::Webui, "", file("text/html; charset=utf-8", "<main>")},
        SchemeCase{Scheme::Webui, "///index.html", file("text/html; charset=utf-8", "<main>")},
        SchemeCase{Scheme::Webui, "/assets/app.JS", file("text/javascript; charset=utf-8", "boot()")},
        SchemeCase{Scheme::Webui, "/assets/kiln/bg.PNG", file("image/png", "PNG upper")},
        SchemeCase{Scheme::Webui, "/scenes/kiln.json", file("application/json; charset=utf-8", "{}")},
        SchemeCase{Scheme::Webui, "/missing.js", unreadable("missing.js", ENOENT)},
        SchemeCase{Scheme::Webui, "/%2e%2e/secret.txt", refused("../secret.txt")},
        SchemeCase{Scheme::Webui, "/assets", unreadable("assets", EISDIR)},

        SchemeCase{Scheme::Gamedata, "/assets/kiln/bg.PNG", file("application/octet-stream", "PNG upper")},
        SchemeCase{Scheme::Gamedata, "/assets/kiln/bg.png", file("image/png", "PNG lower")},
        SchemeCase{Scheme::Gamedata, "/assets/kiln%5Cbg.png", file("image/png", "PNG lower")},
        SchemeCase{Scheme::Gamedata, "/scenes/kiln.json", file("application/json", "{}")},
        SchemeCase{Scheme::Gamedata, "/index.html", file("application/octet-stream", "<main>")},
        SchemeCase{Scheme::Gamedata, "/%E3%81%82%20b.json", file("application/json", "[1]")},
        SchemeCase{Scheme::Gamedata, "/100%4.txt", file("application/octet-stream", "literal percent")},
        SchemeCase{Scheme::Gamedata, "/scenes/missing.json", unreadable("scenes/missing.json", ENOENT)},
        // leading slashes are removed before the check, so this stays below the root
        SchemeCase{Scheme::Gamedata, "//secret.txt", unreadable("secret.txt", ENOENT)},
        SchemeCase{Scheme::Gamedata, "/", refused("")},
        SchemeCase{Scheme::Gamedata, "", refused("")},
        SchemeCase{Scheme::Gamedata, "/../secret.txt", refused("../secret.txt")},
        SchemeCase{Scheme::Gamedata, "/%2e%2e/secret.txt", refused("../secret.txt")},
        SchemeCase{Scheme::Gamedata, "/%2E%2E%2Fsecret.txt", refused("../secret.txt")},
        SchemeCase{Scheme::Gamedata, "/scenes/%2e%2e%5c%2e%2e%5csecret.txt", refused("scenes/..\\..\\secret.txt")},
        SchemeCase{Scheme::Gamedata, "/%5Csecret.txt", refused("\\secret.txt")},
        SchemeCase{Scheme::Gamedata, "/%5C%5Cserver%5Cshare", refused("\\\\server\\share")},
        SchemeCase{Scheme::Gamedata, "/C:%5Csecret.txt", refused("C:\\secret.txt")},
        SchemeCase{Scheme::Gamedata, "/c%3Asecret.txt", refused("c:secret.txt")},
        SchemeCase{Scheme::Gamedata, "/%2Fetc%2Fpasswd", refused("/etc/passwd")},
        SchemeCase{Scheme::Gamedata, "/scenes/kiln.json%00.png", refused(std::string("scenes/kiln.json\0.png", 21))}));

// Without a web root the body gives the missing page folder as the reason and does not mention the
// requested file.
TEST(WebuiResponse, Is404WithItsReasonWithoutAWebRoot) {
  const auto response = webui_response(std::nullopt, "/index.html");
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "ページのフォルダ（POKIRA_WEBROOT か webui/）がありません");
}

// Gamedata compares the extension as it is written, so WOFF2 falls back to the general type. Only
// the last extension counts: app.js.map is typed by .map, not by .js.
TEST(ContentTypes, WebuiLowerCasesTheExtensionAndGamedataDoesNot) {
  EXPECT_EQ(webui_content_type("fonts/a.WOFF2"), "font/woff2");
  EXPECT_EQ(gamedata_content_type("fonts/a.WOFF2"), "application/octet-stream");
  EXPECT_EQ(webui_content_type("x/app.js.map"), "application/json; charset=utf-8");
  EXPECT_EQ(gamedata_content_type("audio/se/click.wav"), "audio/wav");
  EXPECT_EQ(gamedata_content_type("audio/se/click.mp3"), "application/octet-stream");
}

TEST(ContentTypes, AreUnknownWithoutAnExtension) {
  // A dot does not always make an extension: ".png" is a whole name, the dot in
  // "assets.png/readme" belongs to the folder, and nothing follows the one in "trailing.".
  for (const auto* path : {"LICENSE", "assets/.png", "assets/png", "assets.png/readme", "trailing."}) {
    EXPECT_EQ(webui_content_type(path), "application/octet-stream") << path;
    EXPECT_EQ(gamedata_content_type(path), "application/octet-stream") << path;
  }
}

TEST(RequestPath, RemovesEveryLeadingSlashBeforeDecoding) {
  EXPECT_EQ(request_path("///scenes/kiln.json"), "scenes/kiln.json");
  // Decoding comes second so that an encoded slash survives as "/etc" and can be recognised as
  // absolute. Decoding first would strip it too and leave the harmless-looking "etc".
  EXPECT_EQ(request_path("/%2Fetc"), "/etc");
  EXPECT_EQ(request_path("/"), "");
}

}  // namespace
}  // namespace pokira

namespace pokira {
namespace {

using testing::TempFolder;

// A large file is handed on open, to be read in pieces, rather than held in memory per request.
TEST(GamedataFolderResponse, StreamsALargeFileFromItsOpenDescriptor) {
  TempFolder folder;
  // Five bytes over the limit is enough to choose the stream, and the different last byte lets the
  // comparison notice an end that is missing or misplaced.
  std::string bytes(kWholeResponseLimit + 5, 'x');
  bytes.back() = 'y';
  folder.write("root/audio/bgm.ogg", bytes);
  auto response = gamedata_folder_response(folder.path() / "root", "/audio/bgm.ogg");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.headers.front().second, "audio/ogg");
  EXPECT_TRUE(response.body.empty());
  ASSERT_TRUE(response.stream.is_open());
  EXPECT_EQ(response.stream_size, bytes.size());
  EXPECT_EQ(read_open_file(response.stream, bytes.size()).value(), bytes);

  // A small file goes the other way: its bytes are in body and no stream is open, so a caller can
  // tell the two by is_open.
  folder.write("root/small.json", "{}");
  const auto small = gamedata_folder_response(folder.path() / "root", "/small.json");
  EXPECT_FALSE(small.stream.is_open());
  EXPECT_EQ(small.body, "{}");
}

// A hard link shares the file with a name that may lie outside the project; it cannot be told apart
// from one that does, so it is refused like a link out, in serving and in listing.
TEST(GamedataFolderResponse, RefusesAHardLinkedFileLikeALinkOut) {
  TempFolder folder;
  const auto secret = folder.write("secret.txt", "outside");
  folder.make_folder("root");
  // Both names lie in the same temporary folder because a hard link cannot cross file systems.
  ASSERT_EQ(::link(secret.c_str(), (folder.path() / "root/linked.json").c_str()), 0);
  const auto response = gamedata_folder_response(folder.path() / "root", "/linked.json");
  // The path itself stays below the root, so the answer is a 404 with the reason, not the 403 for
  // a path that leaves it.
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, (folder.path() / "root/linked.json").native() +
                               ": ハードリンクのファイルはたどりません（フォルダの外のファイルかもしれません）");

  const auto root = ConfinedRoot::open(folder.path() / "root");
  ASSERT_TRUE(root.ok());
  const auto entries = root.value().list("");
  ASSERT_TRUE(entries.ok());
  // The file is listed as skipped, with the same reason as in the response, and is not silently
  // left out.
  ASSERT_EQ(entries.value().size(), 1u);
  EXPECT_EQ(entries.value().front().kind, ConfinedRoot::Entry::Kind::Skipped);
  EXPECT_EQ(entries.value().front().skip_reason, "ハードリンクのファイルはたどりません（フォルダの外のファイルかもしれません）");
}

}  // namespace
}  // namespace pokira
