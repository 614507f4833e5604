/*
 * Checks the pieces that sort changed project files: change_kind classifies a relative path,
 * OwnWrites recognises content the host itself wrote, and ChangeBatch gathers kinds until take
 * hands them over as JSON.
 */
#include "project_changes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pokira {
namespace {

TEST(ChangeKind, TellsTheStudiosFilesFromEverythingElse) {
  // Depth matters by folder: pictures count at any level below assets, but fonts and scenes only
  // directly in theirs. The ending's case does not matter for .PNG, while dot-named temporary
  // files and a path that is not valid UTF-8 are ignored.
  const std::vector<std::pair<std::string, ChangeKind>> cases = {
      {"assets/wheel/bg.png", ChangeKind::Picture},
      {"assets/bg.PNG", ChangeKind::Picture},
      {"assets/wheel/deep/er.png", ChangeKind::Picture},
      {"assets/wheel/notes.txt", ChangeKind::Ignored},
      {"assets/wheel/.bg.png.123.4.tmp", ChangeKind::Ignored},
      {"fonts/Kiln.woff2", ChangeKind::Font},
      {"fonts/sub/Kiln.woff2", ChangeKind::Ignored},
      {"audio/se/click.wav", ChangeKind::Sound},
      {"audio/readme.txt", ChangeKind::Ignored},
      {"project.json", ChangeKind::Document},
      {"scenes/wheel.json", ChangeKind::Document},
      {"scenes/old/wheel.json", ChangeKind::Ignored},
      {"manifest.json", ChangeKind::Ignored},
      {"fonts.json", ChangeKind::Ignored},
      {".pokira/backups/1/scenes/wheel.json", ChangeKind::Ignored},
      {"scenes/.wheel.json.77.1.tmp", ChangeKind::Ignored},
      {std::string("assets/\xFF.png"), ChangeKind::Ignored},
      {"", ChangeKind::Ignored},
  };
  for (const auto& [path, kind] : cases) EXPECT_EQ(change_kind(path), kind) << path;
}

TEST(OwnWrites, KnowsAFileByWhatTheHostLastWroteThere) {
  OwnWrites own;
  own.wrote("/p/scenes/wheel.json", "mine");
  // The path is normalised before lookup, so "/./" finds the same entry; both path and content
  // have to match.
  EXPECT_TRUE(own.holds_own("/p/scenes/./wheel.json", "mine"));
  EXPECT_FALSE(own.holds_own("/p/scenes/wheel.json", "another program's"));
  EXPECT_FALSE(own.holds_own("/p/scenes/kiln.json", "mine"));
  // A second write replaces the first, so the older text no longer counts as the host's own.
  own.wrote("/p/scenes/wheel.json", "mine again");
  EXPECT_FALSE(own.holds_own("/p/scenes/wheel.json", "mine"));
}

TEST(ChangeBatch, SaysWhichKindsChangedAndNamesTheDocumentsOnce) {
  ChangeBatch batch;
  batch.add(ChangeKind::Ignored, "manifest.json");
  EXPECT_TRUE(batch.empty());
  batch.add(ChangeKind::Picture, "assets/wheel/bg.png");
  batch.add(ChangeKind::Document, "scenes/wheel.json");
  batch.add(ChangeKind::Document, "scenes/wheel.json");
  // Kinds that did not change appear as false instead of being left out, and a document added
  // twice is listed once. Taking also empties the batch.
  EXPECT_EQ(batch.take(), nlohmann::ordered_json::parse(
                              R"({"pictures": true, "fonts": false, "sounds": false, "documents": ["scenes/wheel.json"]})"));
  EXPECT_TRUE(batch.empty());
}

}  // namespace
}  // namespace pokira
