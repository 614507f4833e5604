/** How a button looked when a dialogue began. */
export interface FrozenButton {
  visible: boolean;
  label: string;
}
