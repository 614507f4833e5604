/*
 * Serves pages from a small Brotli-compressed table built in memory and checks status, content
 * type and body. SmallTable compresses each file, appends it to one blob and records where it
 * lies; table() then lends that data to page_table_response and read_page. The last test changes a
 * recorded size to make an entry unreadable.
 */
#include "page_table.hpp"

#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <string>
#include <vector>

namespace pokira {
namespace {

std::string compress(const std::string& bytes) {
  // Brotli needs the output buffer up front, so it gets the worst-case size. The call replaces
  // size with the length really written, and the string is cut to that.
  std::string packed(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
  std::size_t size = packed.size();
  EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                                    reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                                    reinterpret_cast<std::uint8_t*>(packed.data())));
  packed.resize(size);
  return packed;
}

// A table laid out like the generated one: entries sorted by path, bytes back to back in one blob.
class SmallTable {
 public:
  SmallTable() {
    // Entries must be added in path order, since add() does not sort them.
    add("/assets/Player.JS", "console.log(1)");
    add("/index.html", "<!doctype html>");
    add("/scenes/kiln.json", "{\"id\":\"kiln\"}");
  }
  // The result points into entries_ and blob_, so it must not outlive this object or be kept
  // across another add().
  PageTable table() const { return {entries_.data(), entries_.size(), reinterpret_cast<const unsigned char*>(blob_.data())}; }
  std::vector<PageEntry> entries_;

 private:
  void add(const char* path, const std::string& bytes) {
    const std::string packed = compress(bytes);
    // The offset is the blob's length before the append below, so this line has to come first.
    entries_.push_back({path, static_cast<std::uint32_t>(blob_.size()), static_cast<std::uint32_t>(packed.size()),
                        static_cast<std::uint32_t>(bytes.size())});
    blob_ += packed;
  }
  std::string blob_;
};

TEST(PageTable, ServesDecompressedFilesByPath) {
  const SmallTable pages;
  const SchemeResponse root = page_table_response(pages.table(), "/");
  EXPECT_EQ(root.status, 200);
  EXPECT_EQ(root.headers.front().second, "text/html; charset=utf-8");
  EXPECT_EQ(root.body, "<!doctype html>");

  const SchemeResponse script = page_table_response(pages.table(), "/assets/Player.JS");
  EXPECT_EQ(script.headers.front().second, "text/javascript; charset=utf-8");
  // %6b is the letter k, so the path is decoded before the lookup.
  EXPECT_EQ(page_table_response(pages.table(), "/scenes/%6biln.json").body, "{\"id\":\"kiln\"}");
}

TEST(PageTable, AMissingOrDamagedFileIsATextError) {
  SmallTable pages;
  const SchemeResponse missing = page_table_response(pages.table(), "/studio.html");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "組み込みページにありません: studio.html");

  // Entry 1 is /index.html.
  pages.entries_[1].size += 1;  // the bytes no longer decompress to the recorded size
  EXPECT_EQ(read_page(pages.table(), "/index.html"), std::nullopt);
}

}  // namespace
}  // namespace pokira
