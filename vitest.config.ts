import { defineConfig } from "vitest/config";

// The test command runs this suite beside the browser and desktop suites, so a test that takes a few
// hundred milliseconds alone can take seconds on a busy machine: the timeout only catches a test that
// hangs, never a slow one (speed is measured in bench/).
export default defineConfig({
  test: {
    include: ["engine/**/*.test.ts", "player/**/*.test.ts", "studio/**/*.test.ts", "tools/**/*.test.ts"],
    environment: "node",
    testTimeout: 60_000,
  },
});
