/*
 * Turns an errno number or a std::error_code into a sentence from a fixed table, followed by the
 * system's own message in brackets. Both overloads share the lookup and the formatting, and a
 * number outside the table gets the general sentence.
 */
#include "os_error.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

namespace pokira {
namespace {

struct ErrorClass {
  int number;
  std::string_view sentence;
};

// Keep the count equal to the number of rows: too small does not compile, and too large adds rows
// with number 0 and an empty sentence, which a lookup of 0 would match.
constexpr std::array<ErrorClass, 22> error_classes = {{
    {ENOSPC, "ディスクの空きが足りません"},
    {EDQUOT, "ディスクの使用量の上限に達しました"},
    {EROFS, "読み込み専用の場所なので書き込めません"},
    {ENAMETOOLONG, "ファイル名かパスが長すぎます"},
    {EIO, "ディスクの読み書きに失敗しました。ディスクや接続を確かめてください"},
    {EACCES, "この場所を扱う権限がありません"},
    {EPERM, "この操作は許されていません"},
    {ENOENT, "ファイルかフォルダが見つかりません"},
    {ENOTDIR, "途中にフォルダではないものがあります"},
    {EISDIR, "ファイルではなくフォルダです"},
    {EEXIST, "同じ名前のものがすでにあります"},
    {ENOTEMPTY, "フォルダが空ではありません"},
    {EBUSY, "ほかのプログラムが使っています"},
    {ETXTBSY, "動いているプログラムなので書き換えられません"},
    {EXDEV, "別のディスクへは移せません"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "開いているファイルが多すぎます"},
    {ENOMEM, "メモリが足りません"},
    {ELOOP, "リンクをたどれません"},
    {EFBIG, "ファイルが大きすぎます"},
    {ENXIO, "相手のいない特殊なファイルです"},
    {ENODEV, "その装置は使えません"},
}};

constexpr std::string_view other_failure = "システムの操作に失敗しました";

std::string with_system_text(std::string_view sentence, const std::string& system_text) {
  return std::string(sentence) + "（" + system_text + "）";
}

std::string_view sentence_for(int number) {
  const auto found = std::find_if(error_classes.begin(), error_classes.end(),
                                  [number](const ErrorClass& entry) { return entry.number == number; });
  return found == error_classes.end() ? other_failure : found->sentence;
}

}  // namespace

std::string os_error_text(int number) { return with_system_text(sentence_for(number), std::generic_category().message(number)); }

std::string os_error_text(const std::error_code& error) {
  // Only these categories carry errno numbers here. Elsewhere a value means something different: 1
  // in iostream_category is a stream error, not EPERM.
  const bool system = error.category() == std::generic_category() || error.category() == std::system_category();
  return with_system_text(system ? sentence_for(error.value()) : other_failure, error.message());
}

}  // namespace pokira
