import { rm } from "node:fs/promises";

// A web process of the ended session may still be writing its shader cache into the test's home for a
// moment, so the removal retries instead of failing on a folder that filled up again.
export function removeTestFolder(folder) {
  return rm(folder, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
