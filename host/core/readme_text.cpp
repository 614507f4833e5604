/*
 * Composes the Japanese instructions that go with an exported game, putting the given name in the
 * heading and, for a desktop game, wherever the program is mentioned.
 */
#include "readme_text.hpp"

namespace pokira {

// A release text names gamedata.pak as the data source, the other one the plain gamedata/ folder
// together with the test keys. The wording must therefore change along with what lies beside the
// program.
std::string readme_text(std::string_view name, bool release) {
  const std::string game(name);
  if (release) {
    return game + "\n\n" + game + " を実行してください。インストールは要りません。\n" +
           "素材とデータは暗号化された gamedata.pak から読み込みます。\n" + game +
           " と gamedata.pak は必ず同じ場所に置いてください。\n";
  }
  return game + "（確認用ビルド）\n\n" + game + " を実行してください。インストールは要りません。\n" +
         "素材とデータは隣の gamedata/ フォルダから読み込みます（暗号化なし）。\n" + game +
         " と gamedata/ は必ず同じ場所に置いてください。\n" +
         "※これは中身が見える確認用です。配布にはリリースビルドを使ってください。\n\n" +
         "確認用のキー（H で HUD とキーの一覧を出し入れします）:\n" +
         "  R 手のリセット / V 当たり判定表示 / 1-6 ゲージ送り / N 最初から\n" +
         "  C 色調整 / A 配置調整 / T 自己テスト / B ベンチ\n";
}

std::string web_readme_text(std::string_view name) {
  return std::string(name) + "（Web 版）\n\n" +
         "このフォルダを Web サーバーに置き、index.html をブラウザーで開いてください。インストールは要りません。\n" +
         "index.html をファイルとして直接開くと gamedata/ を読めないため、必ず HTTP で配信してください。\n" +
         "ゲーム投稿サイトには、このフォルダの中身をまとめた zip（一番上に index.html があるもの）をそのまま使えます。\n" +
         "※素材とデータは暗号化されていません。遊ぶ人は誰でも中身を読めます。\n";
}

}  // namespace pokira
