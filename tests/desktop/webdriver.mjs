// A small W3C WebDriver client for WebKitWebDriver, enough to drive the real host window.
import { spawn } from "node:child_process";
import { createServer } from "node:net";

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class WebDriverSession {
  static async start({ driver, binary, args = [], env = {} }) {
    const port = await freePort();
    const process_ = spawn(driver, [`--port=${port}`, "--host=127.0.0.1"], {
      env: { ...process.env, ...env },
      stdio: ["ignore", "inherit", "inherit"],
    });
    const base = `http://127.0.0.1:${port}`;
    try {
      for (let attempt = 0; ; attempt++) {
        try {
          const status = await fetch(`${base}/status`);
          if (status.ok) break;
        } catch {
          // not listening yet
        }
        if (attempt > 100) throw new Error("WebKitWebDriver did not start");
        await sleep(100);
      }
      const created = await request(base, "POST", "/session", {
        capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args } } },
      });
      return new WebDriverSession(base, created.sessionId, process_);
    } catch (error) {
      // A driver left running would keep the test process, and so the whole run, alive.
      process_.kill();
      throw error;
    }
  }

  constructor(base, id, driverProcess) {
    this.base = base;
    this.id = id;
    this.driverProcess = driverProcess;
  }

  command(method, path, body) {
    return request(this.base, method, `/session/${this.id}${path}`, body);
  }

  title() {
    return this.command("GET", "/title");
  }

  execute(script, args = []) {
    return this.command("POST", "/execute/sync", { script, args });
  }

  // The script's last argument is the callback that ends it.
  executeAsync(script, args = []) {
    return this.command("POST", "/execute/async", { script, args });
  }

  // Runs a bridge command in the page; resolves with {value} or {error}.
  invoke(cmd, args = {}) {
    return this.executeAsync(
      `const done = arguments[arguments.length - 1];
       window.__pokira.invoke(arguments[0], arguments[1]).then((value) => done({ value }), (error) => done({ error: error.message }));`,
      [cmd, args],
    );
  }

  // A page that is reloading (after a project was opened) answers with an error for a moment; that is
  // waited out like any other value not yet accepted.
  async waitFor(script, accept, timeoutMs = 20_000, args = []) {
    const until = Date.now() + timeoutMs;
    let last;
    let failure;
    while (Date.now() < until) {
      try {
        last = await this.execute(script, args);
        failure = undefined;
        if (accept(last)) return last;
      } catch (error) {
        failure = error;
      }
      await sleep(100);
    }
    throw failure ?? new Error(`timed out waiting; last value: ${JSON.stringify(last)}`);
  }

  async stop() {
    try {
      await request(this.base, "DELETE", `/session/${this.id}`);
    } finally {
      this.driverProcess.kill();
    }
  }
}

async function request(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const reply = await response.json();
  if (!response.ok) {
    throw new Error(`${method} ${path}: ${reply.value?.error} ${reply.value?.message}`);
  }
  return reply.value;
}
