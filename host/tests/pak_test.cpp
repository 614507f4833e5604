/*
 * Writes paks from temporary projects, reads them back and compares names and bytes, then feeds
 * the reader damaged, foreign, oversized and hand-made input. A pak is a header of magic and
 * nonce, an encrypted payload and a tag; the payload is a count followed by a length-prefixed name
 * and data for each file. The helpers field, entry and sealed build such payloads without
 * write_pak, so the reader can be given contents the writer would not produce. Results are
 * compared as maps, which leaves the order of entries out of the comparison.
 */
#include "pak.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "os_error.hpp"
#include "temp_folder.hpp"

namespace pokira {
namespace {

using testing::read_text;
using testing::TempFolder;

using Contents = std::map<std::string, std::string>;

Contents contents_of(const PakEntries& entries) { return {entries.begin(), entries.end()}; }

// Keeps a pak that was refused (no value) apart from one that opened with no files (an empty map).
std::optional<Contents> contents_of(const std::optional<PakIndex>& index) {
  if (!index) return std::nullopt;
  return contents_of(index->entries);
}

std::string field(std::uint32_t value) {
  std::string bytes(kPakFieldSize, '\0');
  put_pak_field(bytes.data(), value);
  return bytes;
}

// For example, entry("a.json", "1") is the length 6, the name, the length 1 and the single data
// byte.
std::string entry(const std::string& name, const std::string& data) {
  return field(static_cast<std::uint32_t>(name.size())) + name + field(static_cast<std::uint32_t>(data.size())) + data;
}

// A pak around a payload written by hand, sealed the way the writer seals its own.
std::string sealed(const std::string& payload) {
  // Header and tag begin as zero bytes that only reserve their room; seal_pak works on the string
  // in place.
  std::string pak(kPakHeaderSize, '\0');
  pak += payload;
  pak.append(kPakTagSize, '\0');
  EXPECT_TRUE(seal_pak(pak).ok());
  return pak;
}

// The constructor fills one project with files of both kinds, and the tests then pack it.
// expected_ gathers the files that belong in the pak, so a new example needs just one call to keep
// or leave_out.
class PakRoundTrip : public ::testing::Test {
 protected:
  // What the reader must give back, and what the writer must leave out.
  PakRoundTrip() {
    keep("project.json", R"({"scenes":[]})");
    keep("scenes/title.json", "{}");
    // The length is given because the data ends in NUL bytes: 8 bytes of PNG signature and 3 zeros
    // make 11.
    keep("assets/kiln/bg.png", std::string("\x89PNG\r\n\x1A\n\0\0\0", 11));
    keep("assets/\u7AAF/\u706B.png", "fire");
    keep("audio/se/empty.wav", "");
    keep("notes.txt", "plain text is game data");
    // Left out are certain extensions in either letter case, whatever lies in a tools folder at
    // the top or deeper down, and names that begin with a dot, including whole folders such as
    // .pokira.
    leave_out("notes.md");
    leave_out("README.MD");
    leave_out("dialogue.CSV");
    leave_out("tools/make.mjs");
    leave_out("tools/sprite.png");
    leave_out("assets/tools/sprite.png");
    leave_out("engine.ts");
    leave_out("app.js.map");
    leave_out(".release");
    leave_out("scenes/.release");
    leave_out(".pokira/backups/1700000000/project.json");
    // The link's target does not exist. It must be skipped without making write_pak fail, and it
    // is not in expected_.
    std::filesystem::create_symlink(project_.path() / "assets/moved.png", project_.path() / "assets/dangling.png");
  }

  void keep(const std::string& name, const std::string& bytes) {
    project_.write(name, bytes);
    expected_[name] = bytes;
  }
  void leave_out(const std::string& name) { project_.write(name, "not game data"); }

  TempFolder project_, output_;
  Contents expected_;
};

TEST_F(PakRoundTrip, ReadsBackExactlyTheGameFiles) {
  const auto pak_file = output_.path() / "gamedata.pak";
  const auto summary = write_pak(project_.path(), pak_file);
  ASSERT_TRUE(summary.ok()) << summary.error();
  EXPECT_EQ(summary.value().files, expected_.size());
  std::uint64_t bytes = 0;
  // The summary counts file data alone, without names, length fields, header or tag.
  for (const auto& [name, data] : expected_) bytes += data.size();
  EXPECT_EQ(summary.value().bytes, bytes);

  EXPECT_EQ(contents_of(read_pak(pak_file).index), expected_);
}

TEST_F(PakRoundTrip, TwoPaksOfOneProjectShareOnlyTheMagic) {
  ASSERT_TRUE(write_pak(project_.path(), output_.path() / "first.pak").ok());
  ASSERT_TRUE(write_pak(project_.path(), output_.path() / "second.pak").ok());
  const auto first = read_text(output_.path() / "first.pak");
  const auto second = read_text(output_.path() / "second.pak");
  // The sizes agree because encryption adds no padding that varies from one pak to the next.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(first.substr(0, 8), "POKRPAK1");
  EXPECT_EQ(second.substr(0, 8), "POKRPAK1");
  // The nonce is the 12 bytes after the 8-byte magic. With a fresh one, the same project encrypts
  // to different bytes, which the comparison from byte 20 on confirms.
  EXPECT_NE(first.substr(8, 12), second.substr(8, 12)) << "a fresh nonce for every pak";
  EXPECT_NE(first.substr(20), second.substr(20));
}

TEST_F(PakRoundTrip, AChangeOfAnyByteOrLengthGivesNoIndex) {
  const auto pak_file = output_.path() / "gamedata.pak";
  ASSERT_TRUE(write_pak(project_.path(), pak_file).ok());
  const auto pak = read_text(pak_file);
  // Flips the lowest bit of one byte at a time, so header, payload and tag are each covered.
  for (std::size_t position = 0; position < pak.size(); ++position) {
    auto changed = pak;
    changed[position] = static_cast<char>(changed[position] ^ 0x01);
    EXPECT_FALSE(open_pak(changed).has_value()) << "byte " << position;
  }
  // Tries every shorter length, from an empty string to a pak that lacks just its last byte.
  for (std::size_t length = 0; length < pak.size(); ++length) {
    EXPECT_FALSE(open_pak(pak.substr(0, length)).has_value()) << "cut to " << length;
  }
  EXPECT_FALSE(open_pak(pak + '\0').has_value());
  // The unchanged pak still opens, so the refusals above come from the changes and not from the
  // pak itself.
  EXPECT_EQ(contents_of(open_pak(pak)), expected_);
}

TEST(Pak, ReadsBackFilesThatSpanTheWritersPieces) {
  // The writer and the reader work four mebibytes at a time: files and names fall across their pieces.
  TempFolder project, output;
  Contents expected;
  // The sizes sit just below, just above and exactly on multiples of 4 MiB, with a tiny and an
  // empty file between them, so that the lengths and names that follow fall near or across a
  // piece's edge.
  const std::size_t sizes[] = {(4u << 20) - 9, 7, (8u << 20) + 3, 0, 4u << 20};
  for (std::size_t index = 0; index < std::size(sizes); ++index) {
    std::string bytes(sizes[index], '\0');
    // The index shifts the pattern so that files differ from each other: file 2 starts 2, 33, 64,
    // while file 0 starts 0, 31, 62.
    for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>((at * 31 + index) & 0xFF);
    const auto name = "assets/p" + std::to_string(index) + ".png";
    project.write(name, bytes);
    expected[name] = bytes;
  }
  const auto pak_file = output.path() / "gamedata.pak";
  const auto summary = write_pak(project.path(), pak_file);
  ASSERT_TRUE(summary.ok()) << summary.error();
  // One count field, then two length fields, the name and the data for each file. The pak on disk
  // must be exactly this plus header and tag.
  std::uint64_t payload = kPakFieldSize;
  for (const auto& [name, data] : expected) payload += 2 * kPakFieldSize + name.size() + data.size();
  EXPECT_EQ(std::filesystem::file_size(pak_file), kPakHeaderSize + payload + kPakTagSize);
  EXPECT_EQ(contents_of(read_pak(pak_file).index), expected);
}

TEST(Pak, OfAProjectWithoutGameFilesHasFortyBytesAndAnEmptyIndex) {
  TempFolder project, output;
  project.write("notes.md", "# notes");
  project.write(".pokira/backups/1/project.json", "{}");
  const auto pak_file = output.path() / "gamedata.pak";

  const auto summary = write_pak(project.path(), pak_file);
  ASSERT_TRUE(summary.ok()) << summary.error();
  EXPECT_EQ(summary.value().files, 0u);
  const auto pak = read_text(pak_file);
  // Magic and nonce take 20 bytes, and the encrypted count and the tag take the other 20.
  ASSERT_EQ(pak.size(), 40u);
  EXPECT_EQ(contents_of(read_pak(pak_file).index), Contents{});

  // Every other value at every position: magic, nonce, ciphertext of the count and tag.
  for (std::size_t position = 0; position < pak.size(); ++position) {
    // XOR with 1 to 255 turns a byte into each of its 255 other values, which makes 40 * 255 =
    // 10200 altered paks. ASSERT ends the test at the first one that opens.
    for (int change = 1; change < 256; ++change) {
      auto changed = pak;
      changed[position] = static_cast<char>(changed[position] ^ change);
      ASSERT_FALSE(open_pak(changed).has_value()) << "byte " << position << " changed by " << change;
    }
  }
}

TEST(Pak, RefusesAFileAtTheFourGibFieldLimitBeforeReadingItNamingItsSize) {
  TempFolder project, output;
  project.write("project.json", "{}");
  const auto huge = project.write("audio/huge.wav", "");
  // A sparse file: four gibibytes long, nothing on disk.
  ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kPakFieldLimit)), 0);

  const auto summary = write_pak(project.path(), output.path() / "gamedata.pak");
  ASSERT_FALSE(summary.ok());
  // The refusal gives the file's size next to the limit of 1024 MiB, and no pak is left at the
  // target, not even one holding project.json.
  EXPECT_EQ(summary.error(), "大きすぎて書き出せません: audio/huge.wav（4096 MiB、上限 1024 MiB）");
  EXPECT_FALSE(std::filesystem::exists(output.path() / "gamedata.pak"));
}

TEST(Pak, ReportsWhereItCannotWrite) {
  TempFolder project, output;
  project.write("project.json", "{}");
  // The parent folder is missing and write_pak does not create it, hence ENOENT.
  const auto summary = write_pak(project.path(), output.path() / "missing/gamedata.pak");
  ASSERT_FALSE(summary.ok());
  EXPECT_EQ(summary.error(), "pak を書けません: " + os_error_text(ENOENT));
}

TEST(Pak, GivesNoIndexForMissingShortOrForeignFiles) {
  TempFolder folder;
  EXPECT_FALSE(read_pak(folder.path() / "gamedata.pak").index.has_value());
  EXPECT_FALSE(read_pak(folder.make_folder("folder.pak")).index.has_value());
  EXPECT_FALSE(read_pak(folder.write("short.pak", "POKRPAK1")).index.has_value());
  // At 64 bytes this is longer than the 40 of an empty pak, so being too short cannot be the
  // reason for the refusal.
  EXPECT_FALSE(read_pak(folder.write("zip.pak", "PK\x03\x04" + std::string(60, '\0'))).index.has_value());
}

TEST(Pak, RefusesAPakLargerThanMemoryWithAMessageBeforeReadingIt) {
  TempFolder folder;
  const auto pak = folder.write("gamedata.pak", "POKRPAK1");
  // Sparse, so that it takes no room: more than the machine's memory, less than the format allows.
  const auto memory = static_cast<std::uintmax_t>(::sysconf(_SC_PHYS_PAGES)) * static_cast<std::uintmax_t>(::sysconf(_SC_PAGE_SIZE));
  // The test needs a machine with less than 63 GiB of memory. With 16 GiB, for example, the file
  // becomes 17 GiB long, which is below the 64 GiB used as the bound here.
  ASSERT_LT(memory + (std::uintmax_t{1} << 30), std::uintmax_t{1} << 36) << "this machine holds any pak in memory";
  std::filesystem::resize_file(pak, memory + (std::uintmax_t{1} << 30));
  const auto reading = read_pak(pak);
  EXPECT_FALSE(reading.index.has_value());
  EXPECT_TRUE(reading.refusal.starts_with("gamedata.pak が大きすぎてメモリに読み込めません")) << reading.refusal;
  // A 48-byte pak fits in memory but does not open, so the refusal text must tell damage apart
  // from size.
  EXPECT_EQ(read_pak(folder.write("damaged.pak", "POKRPAK1" + std::string(40, '\0'))).refusal, kPakDamagedText);
}

struct PayloadCase {
  // Also used as the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  std::string name;
  std::string payload;
  // No value means the whole payload is refused; an empty map means it was read and holds no
  // files.
  std::optional<Contents> contents;
};

void PrintTo(const PayloadCase& payload_case, std::ostream* stream) { *stream << payload_case.name; }

class PakPayload : public ::testing::TestWithParam<PayloadCase> {};

// Each payload goes to the parser directly and then through sealing and opening, and both ways
// must agree. One bad entry discards the good ones before it.
TEST_P(PakPayload, IsReadWholeOrNotAtAll) {
  const auto entries = parse_pak_payload(GetParam().payload);
  EXPECT_EQ(entries ? std::optional(contents_of(*entries)) : std::nullopt, GetParam().contents);
  EXPECT_EQ(contents_of(open_pak(sealed(GetParam().payload))), GetParam().contents) << "the same inside a sealed pak";
}

// Counts and lengths are claims to be checked against the bytes really there: a data length of
// 0xFFFFFFFF faces 3 bytes, and adding it to a 32-bit position would wrap around. A name that is
// not UTF-8 refuses the payload, while a repeated name, trailing bytes and an empty name are
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, PakPayload,
    ::testing::Values(
        PayloadCase{"empty", "", std::nullopt},
        PayloadCase{"count_cut_short", std::string("\0\0\0", 3), std::nullopt},
        PayloadCase{"no_entries", field(0), Contents{}},
        PayloadCase{"two_entries", field(2) + entry("project.json", "{}") + entry("assets/a.png", std::string("\0x", 2)),
                    Contents{{"project.json", "{}"}, {"assets/a.png", std::string("\0x", 2)}}},
        PayloadCase{"count_promises_more", field(3) + entry("project.json", "{}") + entry("a.png", "x"), std::nullopt},
        PayloadCase{"count_at_the_limit", field(0xFFFFFFFF) + entry("project.json", "{}"), std::nullopt},
        PayloadCase{"name_length_cut_short", field(1) + std::string("\x05\0", 2), std::nullopt},
        PayloadCase{"name_past_the_end", field(1) + field(40) + "project.json", std::nullopt},
        PayloadCase{"data_length_missing", field(1) + field(1) + "a", std::nullopt},
        PayloadCase{"data_past_the_end", field(1) + field(1) + "a" + field(0xFFFFFFFF) + "xyz", std::nullopt},
        PayloadCase{"name_not_utf8", field(2) + entry("ok.json", "1") + entry("caf\xE9.png", "2"), std::nullopt},
        PayloadCase{"repeated_name_keeps_the_later", field(2) + entry("a.json", "old") + entry("a.json", "new"),
                    Contents{{"a.json", "new"}}},
        PayloadCase{"bytes_after_the_last_entry", field(1) + entry("a.json", "1") + "trailing",
                    Contents{{"a.json", "1"}}},
        PayloadCase{"empty_name_and_data", field(1) + entry("", ""), Contents{{"", ""}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pokira
