// The processes a benchmark started, read from /proc: their CPU ticks and when they started.
import { readFile, readdir } from "node:fs/promises";

/** Clock ticks per second of /proc's times (USER_HZ). */
export const CLOCK_TICKS = 100;

export async function processTable() {
  const table = new Map();
  for (const name of await readdir("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = await readFile(`/proc/${name}/stat`, "utf8");
      const close = stat.lastIndexOf(")");
      const comm = stat.slice(stat.indexOf("(") + 1, close);
      const fields = stat.slice(close + 2).split(" ");
      // Fields after the name: state (3), ppid (4), …, utime (14), stime (15), …, starttime (22).
      table.set(Number(name), { comm, ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), start: Number(fields[19]) });
    } catch {
      // gone meanwhile
    }
  }
  return table;
}

export function descendants(table, root) {
  const found = [];
  const walk = (pid) => {
    for (const [child, info] of table) {
      if (info.ppid === pid) {
        found.push({ pid: child, ...info });
        walk(child);
      }
    }
  };
  walk(root);
  return found;
}

/**
 * The wall-clock time of the boot, in ms since the epoch, to the clock tick: `btime` in /proc/stat is
 * whole seconds (up to a second off), so the boot is the wall clock now less the seconds since the boot.
 */
async function bootEpochMs() {
  const before = Date.now();
  const uptime = Number((await readFile("/proc/uptime", "utf8")).split(" ")[0]);
  const after = Date.now();
  return (before + after) / 2 - uptime * 1000;
}

/** When the host under a WebKitWebDriver started (the driver's child that is not a WebKit process), in ms since the epoch. */
export async function hostStartEpochMs(driverPid) {
  const host = descendants(await processTable(), driverPid).find((p) => !p.comm.startsWith("WebKit"));
  return (await bootEpochMs()) + (host.start / CLOCK_TICKS) * 1000;
}
