/** A backup run as the host lists it, newest first. */
export interface BackupRun {
  name: string;
  time: number | null;
  files: string[];
  unreadable: string[];
  /** Made by an autosave: the run holds what the files were before that autosave wrote them. */
  automatic: boolean;
}

/**
 * The run that holds what the author last saved by hand, when autosave has written the files since: each
 * run holds the files as they were before its save, so the oldest run of the newest unbroken stretch of
 * autosave runs holds what the author's own save wrote. Null when the newest save was the author's (the
 * files hold it already), and when no run of the author's own save lies below that stretch, because the
 * runs kept may then begin after it.
 */
export function lastHandSavedRun(runs: readonly BackupRun[]): BackupRun | null {
  let stretch = 0;
  while (stretch < runs.length && runs[stretch]!.automatic) stretch++;
  if (stretch === 0 || stretch === runs.length) return null;
  return runs[stretch - 1]!;
}
