import { signal } from "@preact/signals";

import { deleteRecordingFile, listRecordingFiles, renameRecordingFile } from "./recordingFiles";

/**
 * The project's recordings by name, as the project tree and play mode's recording tab both show them.
 * A plain browser cannot list a folder: there the list holds the recordings made or read in this run.
 */
export class ProjectRecordings {
  readonly names = signal<readonly string[]>([]);
  /** The recording last picked in the project tree, which play mode's recording tab opens on; a new object each time. */
  readonly picked = signal<{ name: string } | null>(null);
  private readonly seen = new Set<string>();

  async refresh(): Promise<void> {
    const listed = await listRecordingFiles();
    this.names.value = [...new Set([...listed, ...this.seen])].sort();
  }

  /** A recording written or read in this run. */
  note(name: string): void {
    this.seen.add(name);
    if (!this.names.value.includes(name)) this.names.value = [...this.names.value, name].sort();
  }

  async rename(from: string, to: string): Promise<void> {
    await renameRecordingFile(from, to);
    if (this.seen.delete(from)) this.seen.add(to);
    if (this.picked.value?.name === from) this.picked.value = { name: to };
    this.names.value = this.names.value.map((name) => (name === from ? to : name)).sort();
    await this.refresh();
  }

  async remove(name: string): Promise<void> {
    await deleteRecordingFile(name);
    this.seen.delete(name);
    if (this.picked.value?.name === name) this.picked.value = null;
    this.names.value = this.names.value.filter((each) => each !== name);
    await this.refresh();
  }
}
