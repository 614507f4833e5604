/** A passing remark of one speech frame. */
export interface PassingRemark {
  text: string;
  until: number;
  cooldownUntil: number;
}
