/** The effect type list of an effect card, in the order the author reads it. */
export const EFFECT_TYPES: readonly { type: string; label: string }[] = [
  { type: "gauge", label: "ゲージを増減" },
  { type: "setState", label: "ステートを設定" },
  { type: "stepState", label: "ステートを段階送り" },
  { type: "toggleState", label: "ステートを交互に切替" },
  { type: "setFlag", label: "フラグを設定" },
  { type: "reaction", label: "リアクションを再生" },
  { type: "dialogue", label: "会話を再生" },
  { type: "talk", label: "セリフを並べて再生" },
  { type: "random", label: "条件つき／抽選でまとめる" },
  { type: "delay", label: "少し待ってから実行" },
  { type: "afterDialogue", label: "会話が終わってから実行" },
  { type: "speedStep", label: "オート速度を変える" },
  { type: "setHand", label: "手の状態を変える" },
  { type: "gotoScene", label: "シーンへ移動" },
  { type: "setDifficulty", label: "難易度を選ぶ" },
];

/** Effects holding a nested list, with the head of that list's section. */
export const NESTED_SECTIONS: Readonly<Record<string, string>> = {
  random: "まとめる効果",
  delay: "待ってから実行する効果",
  afterDialogue: "会話が終わってから実行する効果",
};
