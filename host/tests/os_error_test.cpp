#include "os_error.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace pokira {
namespace {

TEST(OsErrorText, GivesAJapaneseSentenceWithTheSystemTextInBrackets) {
  const struct {
    int number;
    std::string text;
  } cases[] = {
      {ENOSPC, "ディスクの空きが足りません（No space left on device）"},
      {EROFS, "読み込み専用の場所なので書き込めません（Read-only file system）"},
      {ENAMETOOLONG, "ファイル名かパスが長すぎます（File name too long）"},
      {EIO, "ディスクの読み書きに失敗しました。ディスクや接続を確かめてください（Input/output error）"},
      {EACCES, "この場所を扱う権限がありません（Permission denied）"},
      {ENOENT, "ファイルかフォルダが見つかりません（No such file or directory）"},
      // A class without a sentence of its own still says that the system refused, and what it said.
      {EPROTO, "システムの操作に失敗しました（Protocol error）"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(os_error_text(number), text);
}

TEST(OsErrorText, ReadsTheFilesystemLibrarysErrorsTheSameWay) {
  std::error_code error;
  std::filesystem::create_directory("/proc/self/no/such/place", error);
  ASSERT_TRUE(error);
  EXPECT_EQ(os_error_text(error), os_error_text(ENOENT));
}

}  // namespace
}  // namespace pokira
