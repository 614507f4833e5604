/*
 * Checks dialogs that are answered from queued texts with nobody at the screen. Answers are queued
 * by kind, each dialog takes the next one of its own kind, and messages go both to the log stream
 * and to a list that take_messages empties.
 */
#include "scripted_dialogs.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace pokira {
namespace {

TEST(ScriptedDialogs, AnswersEachKindInTheOrderQueued) {
  std::ostringstream log;
  ScriptedDialogs dialogs(log);
  ASSERT_TRUE(dialogs.queue_answer("folder", "/games/first").ok());
  ASSERT_TRUE(dialogs.queue_answer("file", "/sounds/touch.wav").ok());
  ASSERT_TRUE(dialogs.queue_answer("folder", "").ok());
  ASSERT_TRUE(dialogs.queue_answer("yesno", "no").ok());
  ASSERT_TRUE(dialogs.queue_answer("yesno", "yes").ok());

  // The kinds were queued mixed, so "b" gets the second folder answer although a file answer was
  // queued between the two.
  EXPECT_EQ(dialogs.pick_folder("a"), std::filesystem::path("/games/first"));
  EXPECT_EQ(dialogs.pick_folder("b"), std::nullopt) << "an empty answer is a cancelled dialog";
  EXPECT_EQ(dialogs.pick_file("c", {"音源", {"wav"}}), std::filesystem::path("/sounds/touch.wav"));
  EXPECT_FALSE(dialogs.ask_yes_no("d"));
  EXPECT_TRUE(dialogs.ask_yes_no("e"));

  dialogs.show_message("保存しました");
  EXPECT_EQ(log.str(), "メッセージ: 保存しました\n");
  EXPECT_EQ(dialogs.take_messages(), std::vector<std::string>{"保存しました"});
  EXPECT_TRUE(dialogs.take_messages().empty()) << "each message is read once";
}

TEST(ScriptedDialogs, FailsADialogWithoutAnAnswerAtOnce) {
  std::ostringstream log;
  ScriptedDialogs dialogs(log);
  // An answer of another kind does not help the folder dialog, which throws with its own text at
  // the end.
  ASSERT_TRUE(dialogs.queue_answer("file", "/x.wav").ok());
  try {
    dialogs.pick_folder("書き出す場所を選ぶ");
    FAIL() << "no folder answer was queued";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "自動操作の答えが用意されていません: 書き出す場所を選ぶ");
  }
}

TEST(ScriptedDialogs, RefusesAnswersItCannotUse) {
  std::ostringstream log;
  ScriptedDialogs dialogs(log);
  EXPECT_EQ(dialogs.queue_answer("color", "red").error(), "答えの種類は folder、file、files、yesno のどれかです: color");
  EXPECT_EQ(dialogs.queue_answer("yesno", "").error(), "yesno の答えは yes か no です: ");
  // The rejected yesno answer was not kept, so this question finds nothing queued.
  EXPECT_THROW(dialogs.ask_yes_no("nothing was queued"), std::runtime_error);
}

}  // namespace
}  // namespace pokira
