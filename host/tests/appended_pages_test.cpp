/*
 * Builds player files by hand, a fake program followed by a table of Brotli-compressed pages, and
 * checks how they are read back and how the player is copied. The helpers produce the index, the
 * packed pages and the trailer, and the tests append the result to the same short program text.
 * One test follows a good file through reading, copying and copying again; the other damages one
 * property of the table at a time.
 */
#include "appended_pages.hpp"

#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <string>
#include <utility>
#include <vector>

#include "player_template.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;

// Puts the lowest byte first: little_endian(31, 8) gives 1f and then seven zero bytes. At most 8
// bytes may be asked for, since a shift of 64 or more is undefined.
std::string little_endian(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

std::string compress(const std::string& bytes) {
  std::string packed(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
  // The encoder reads the buffer's capacity from size and writes the packed length back into it,
  // so the resize below cuts off the unused tail.
  std::size_t size = packed.size();
  BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                        reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                        reinterpret_cast<std::uint8_t*>(packed.data()));
  packed.resize(size);
  return packed;
}

// An appended table laid out as tools/page-table.mjs writes it; length_change damages the trailer's length.
std::string appended_table(const std::vector<std::pair<std::string, std::string>>& files, std::int64_t length_change = 0) {
  std::string index = little_endian(files.size(), 4);
  std::string blob;
  for (const auto& [path, bytes] : files) {
    const auto packed = compress(bytes);
    // Offsets count from the start of the blob, so the entry has to be added before the packed
    // bytes are. The zero byte ends the path.
    index += path + '\0' + little_endian(blob.size(), 4) + little_endian(packed.size(), 4) + little_endian(bytes.size(), 4);
    blob += packed;
  }
  // The length covers index, blob and the 16-byte trailer itself. An index holding only
  // "/index.html" takes 4 + 11 + 1 + 12 = 28 bytes.
  const auto length = static_cast<std::int64_t>(index.size() + blob.size() + 16) + length_change;
  return index + blob + "PKPAGES1" + little_endian(static_cast<std::uint64_t>(length), 8);
}

// The literal is split because the E after \x7f would otherwise be read as another hex digit.
const std::string kProgram = "\x7f" "ELF the player itself";

TEST(AppendedPages, ServesTheAppendedFilesAndTheExportCopiesThePlayerAlone) {
  const TempFolder root;
  const auto author_build =
      root.write("pokira-player", kProgram + appended_table({{"/index.html", "<player>"}, {"/studio.html", "<studio>"}}));
  std::filesystem::permissions(author_build, std::filesystem::perms::owner_all);

  const auto pages = AppendedPages::read(author_build);
  ASSERT_TRUE(pages.has_value());
  EXPECT_EQ(read_page(pages->table(), "/studio.html"), "<studio>");
  EXPECT_EQ(read_page(pages->table(), "/index.html"), "<player>");
  EXPECT_EQ(read_page(pages->table(), "/sample.json"), std::nullopt);

  std::filesystem::create_directory(root.path() / "game");
  const auto copied = copy_player_template(author_build, root.path() / "game/ろくろ工房");
  ASSERT_TRUE(copied.ok()) << copied.error();
  EXPECT_EQ(copied.value(), kProgram.size());
  EXPECT_EQ(read_text(root.path() / "game/ろくろ工房"), kProgram);
  EXPECT_NE(std::filesystem::status(root.path() / "game/ろくろ工房").permissions() & std::filesystem::perms::owner_exec,
            std::filesystem::perms::none);

  // A player without an appended table (an exported game used as the template) is copied whole.
  EXPECT_FALSE(AppendedPages::read(root.path() / "game/ろくろ工房").has_value());
  ASSERT_TRUE(copy_player_template(root.path() / "game/ろくろ工房", root.path() / "again").ok());
  EXPECT_EQ(read_text(root.path() / "again"), kProgram);
}

TEST(AppendedPages, ADamagedTableIsNoTable) {
  const std::vector<std::pair<std::string, std::string>> unsorted = {{"/studio.html", "a"}, {"/index.html", "b"}};
  const std::string sound = appended_table({{"/index.html", "<player>"}});
  // Each case breaks one thing. Counting 12 bytes too few puts the table's start inside
  // "/index.html", and the length of 31 in the last case is correct (4 + 11 + 16), leaving the
  // missing zero byte as the only damage.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a length past the file's start", appended_table({{"/index.html", "<player>"}}, 1000)},
      {"a length shorter than the index", appended_table({{"/index.html", "<player>"}}, -12)},
      {"entries out of order", appended_table(unsorted)},
      {"a path without its end", little_endian(1, 4) + "/index.html" + "PKPAGES1" + little_endian(31, 8)},
  };
  const TempFolder root;
  for (const auto& [name, table] : cases) {
    const auto file = root.write("pokira-player", kProgram + table);
    EXPECT_FALSE(AppendedPages::read(file).has_value()) << name;
  }
  // The undamaged table must still be read, which ties the refusals above to the damage.
  EXPECT_TRUE(AppendedPages::read(root.write("sound", kProgram + sound)).has_value());
}

}  // namespace
}  // namespace pokira
