import { defineConfig } from "vitest/config";

// Browser tests drive Debian's Chromium through Playwright against pages served on 127.0.0.1.
export default defineConfig({
  test: {
    include: ["tests/browser/**/*.test.ts"],
    environment: "node",
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
  },
});
