import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";

// Browser tests drive Debian's Chromium through Playwright against pages served on 127.0.0.1. Every
// test file launches its own browser (its own temporary profile) and its own server on a free port, so
// files run side by side. A file spends most of its time waiting on the browser, not on its own
// process, so even a two-core machine runs four at once.
export default defineConfig({
  test: {
    include: ["tests/browser/**/*.test.ts"],
    environment: "node",
    testTimeout: 60_000,
    hookTimeout: 60_000,
    // A poll waits for the page to show what a step caused; on two cores shared by four files that can
    // take seconds, and a poll only fails when the page never shows it.
    expect: { poll: { timeout: 15_000 } },
    pool: "forks",
    maxWorkers: Math.min(8, Math.max(4, availableParallelism())),
  },
});
