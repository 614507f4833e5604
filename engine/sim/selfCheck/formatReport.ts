import type { CheckResult } from "./CheckContext";

/** The plain-text report: the count of passed checks, then one line per check. */
export function formatReport(results: readonly CheckResult[]): string {
  const passed = results.filter((result) => result.pass).length;
  const lines = results.map(
    (result) => `${result.pass ? "PASS" : "FAIL"}  ${result.name}${result.detail === "" ? "" : ` — ${result.detail}`}`,
  );
  return [`${passed} / ${results.length} 通過`, ...lines].join("\n");
}
