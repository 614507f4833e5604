/*
 * Checks which folder is chosen as the web root: the one given as text is tried before webui under
 * the second path, and either counts only if it holds studio.html as a regular file.
 */
#include "web_root.hpp"

#include <gtest/gtest.h>

#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::TempFolder;

TEST(ExternalWebRoot, TakesTheFirstCandidateHoldingTheStudioPage) {
  TempFolder env_root, exe;
  exe.write("webui/studio.html", "");

  env_root.write("index.html", "");
  EXPECT_EQ(find_external_web_root(env_root.path().string(), exe.path()), exe.path() / "webui")
      << "a web root without studio.html is passed over";

  // The same folder now qualifies and wins, although webui still holds its own studio.html.
  env_root.write("studio.html", "");
  EXPECT_EQ(find_external_web_root(env_root.path().string(), exe.path()), env_root.path());

  EXPECT_EQ(find_external_web_root("\xff\xfe", exe.path()), exe.path() / "webui") << "not valid UTF-8";
}

TEST(ExternalWebRoot, NoneWhenNoCandidateQualifies) {
  TempFolder exe;
  exe.make_folder("webui/studio.html");  // a folder, not a regular file
  EXPECT_EQ(find_external_web_root(std::nullopt, exe.path()), std::nullopt);
  EXPECT_EQ(find_external_web_root("", exe.path()), std::nullopt);
}

}  // namespace
}  // namespace pokira
