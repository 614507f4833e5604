import { describe, expect, it } from "vitest";
import { contradiction } from "./contradiction";

const gauge = (id: string, cmp: string, value: number) => ({ op: "gauge", id, cmp, value });

describe("contradiction", () => {
  it.each([
    ["a closed and an open end", [gauge("water", ">=", 50), gauge("water", "<", 50)], "ゲージ「water」の条件が矛盾しています（50 〜 49.999999999）"],
    ["two strict ends", [gauge("heat", ">", 95), gauge("heat", "<", 90)], "ゲージ「heat」の条件が矛盾しています（95.000000001 〜 89.999999999）"],
    ["an equality outside a range", [gauge("heat", "<=", 10), gauge("heat", "==", 20)], "ゲージ「heat」の条件が矛盾しています（20 〜 10）"],
    ["the first gauge that fails", [gauge("a", ">", 5), gauge("b", "<", 1), gauge("b", ">", 2), gauge("a", "<", 0)], "ゲージ「b」の条件が矛盾しています（2.000000001 〜 0.999999999）"],
  ])("finds %s", (_, members, message) => {
    expect(contradiction({ op: "and", of: members })).toBe(message);
  });

  it.each([
    ["a possible range", { op: "and", of: [gauge("water", ">=", 50), gauge("water", "<=", 50)] }],
    ["different gauges", { op: "and", of: [gauge("a", ">", 5), gauge("b", "<", 1)] }],
    ["a != member", { op: "and", of: [gauge("a", "==", 5), gauge("a", "!=", 5)] }],
    ["an or", { op: "or", of: [gauge("a", ">", 5), gauge("a", "<", 1)] }],
    ["a nested and", { op: "and", of: [{ op: "and", of: [gauge("a", ">", 5), gauge("a", "<", 1)] }] }],
    ["an and without members", { op: "and" }],
    ["no condition", undefined],
  ])("finds nothing in %s", (_, condition) => {
    expect(contradiction(condition)).toBeUndefined();
  });
});
