import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["engine/**/*.test.ts", "player/**/*.test.ts", "studio/**/*.test.ts", "tools/**/*.test.ts"],
    environment: "node",
  },
});
