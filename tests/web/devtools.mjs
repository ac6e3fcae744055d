// A small driver for Debian's Chromium, headless, through its DevTools protocol over a pipe (no
// browser download, no npm package), a static server for the page on 127.0.0.1, and the tally of
// a test script's checks.
import {spawn} from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

// As a static host must serve them (.wasm as application/wasm).
const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
               ".png": "image/png"};

// Serves the files of each root under its prefix ({"/": "build-web", "/replays/": dir}; a folder
// alone is served at "/"), on `port` (0: any free one).
export function serve(roots, port = 0) {
  if (typeof roots === "string") {
    roots = {"/": roots};
  }
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, "http://x").pathname));
    const prefix = Object.keys(roots).filter((p) => name.startsWith(p))
                       .sort((a, b) => b.length - a.length)[0];
    const root = prefix && path.resolve(roots[prefix]);
    const file = root && path.join(root, name.slice(prefix.length));
    if (!file || !file.startsWith(root + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream"});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

export function launch(chromium, userDataDir) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                `--user-data-dir=${userDataDir}`, "--remote-debugging-pipe", "about:blank"];
  if (process.getuid && process.getuid() === 0) {
    args.unshift("--no-sandbox");  // Chromium refuses to run its sandbox as root
  }
  // In a process group of its own, so that the whole browser can be ended.
  return spawn(chromium, args, {stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"], detached: true});
}

export class Protocol {
  constructor(child) {
    this.out = child.stdio[3];
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffered = Buffer.alloc(0);
    child.stdio[4].on("data", (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        this.receive(JSON.parse(buffered.subarray(0, end).toString()));
        buffered = buffered.subarray(end + 1);
      }
    });
  }
  receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const {resolve, reject} = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
    } else if (message.method) {
      this.listeners.forEach((listen) => listen(message));
    }
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.out.write(JSON.stringify({id, method, params, sessionId}) + "\0");
    return new Promise((resolve, reject) => this.waiting.set(id, {resolve, reject}));
  }
}

// One tab. Errors that reach its console (and, with `log`, the browser's log of it: failed
// loads, refused workers) are gathered in `errors`. ORBELUNE_WEB_DEBUG=FILE.png prints every
// protocol event of the tab and, on a timeout, saves what the tab shows.
export class Page {
  constructor(protocol, sessionId, timeoutSeconds) {
    this.protocol = protocol;
    this.sessionId = sessionId;
    this.timeout = Number(timeoutSeconds) * 1000;
    this.errors = [];
    protocol.listeners.push((m) => {
      if (m.sessionId !== sessionId) {
        return;
      }
      if (process.env.ORBELUNE_WEB_DEBUG) {
        console.log("     event:", JSON.stringify(m.params).slice(0, 400));
      }
      if (m.method === "Runtime.consoleAPICalled" && (m.params.type === "error" ||
                                                       m.params.type === "assert")) {
        this.errors.push(m.params.args.map((a) => a.value ?? a.description).join(" "));
      } else if (m.method === "Runtime.exceptionThrown") {
        const d = m.params.exceptionDetails;
        this.errors.push(d.exception?.description ?? d.text);
      } else if (m.method === "Log.entryAdded" && m.params.entry.level === "error") {
        this.errors.push(m.params.entry.text);
      }
    });
  }
  // `before` readies the tab before it goes to `url` (a phone's screen, scripts of its own).
  static async open(protocol, url, timeoutSeconds, {log = false, before = async () => {}} = {}) {
    const {targetId} = await protocol.send("Target.createTarget", {url: "about:blank"});
    const {sessionId} = await protocol.send("Target.attachToTarget", {targetId, flatten: true});
    const page = new Page(protocol, sessionId, timeoutSeconds);
    page.targetId = targetId;
    await page.send("Runtime.enable");
    if (log) {
      await page.send("Log.enable");
    }
    await page.send("Page.enable");
    // A headless page has no window to be focused in; the game pauses while it is not focused.
    await page.send("Emulation.setFocusEmulationEnabled", {enabled: true});
    await before(page);
    await page.send("Page.navigate", {url});
    return page;
  }
  send(method, params) {
    return this.protocol.send(method, params, this.sessionId);
  }
  navigate(url) {
    return this.send("Page.navigate", {url});
  }
  close() {
    return this.protocol.send("Target.closeTarget", {targetId: this.targetId});
  }
  async evaluate(expression) {
    // A page whose game never hands the thread back answers nothing: give up in the end.
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(`the page did not answer: ${expression}`)),
                         this.timeout);
    });
    const r = await Promise.race([
      this.send("Runtime.evaluate", {expression, returnByValue: true, awaitPromise: true}), late,
    ]).finally(() => clearTimeout(timer));
    if (r.exceptionDetails) {
      throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
    }
    return r.result.value;
  }
  async waitFor(expression, what, seconds = this.timeout / 1000) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      // While the page loads, its script may not be there yet or the context may go away.
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) {
        return value;
      }
      if (Date.now() > deadline) {
        const state = await this.evaluate(
            "[location.href, document.readyState, document.getElementById('status')?.textContent]")
            .catch((e) => e.message);
        if (process.env.ORBELUNE_WEB_DEBUG) {
          const {data} = await this.send("Page.captureScreenshot", {format: "png"});
          fs.writeFileSync(process.env.ORBELUNE_WEB_DEBUG, Buffer.from(data, "base64"));
        }
        throw new Error(`timed out waiting for ${what} (page: ${JSON.stringify(state)})`);
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  async key(key, code, keyCode, modifiers = 0) {
    for (const type of ["keyDown", "keyUp"]) {
      await this.send("Input.dispatchKeyEvent", {type, key, code, windowsVirtualKeyCode: keyCode,
                                                 nativeVirtualKeyCode: keyCode, modifiers});
    }
  }
}

// Runs `work(protocol)` in a headless Chromium with a profile of its own, then ends the browser
// and whatever is left of it, whatever happened. What `work` threw comes back as `error`, with
// the end of the browser's standard error.
export async function inChromium(chromium, work) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "orbelune-chromium-"));
  const child = launch(chromium, userDataDir);
  let stderr = "";
  child.stderr.on("data", (d) => { stderr = (stderr + d).slice(-65536); });
  const exited = new Promise((resolve) => child.on("exit", resolve));
  try {
    await work(new Protocol(child));
    return {};
  } catch (e) {
    return {error: e.message, stderr: stderr.split("\n").slice(-20).join("\n")};
  } finally {
    child.kill();
    const ended = await Promise.race(
        [exited.then(() => true), new Promise((r) => setTimeout(() => r(false), 3000))]);
    try {
      process.kill(-child.pid, "SIGKILL");  // what is left of the browser, if anything
    } catch {
      // the group has gone already
    }
    if (!ended) {
      await exited;
    }
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }
}

// The checks of a test script, each printed as it is made.
const failures = [];
export function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) {
    failures.push(what);
  }
}

// Ends a test script with the tally of its `kind` of checks; what the browser run threw (the
// result of inChromium) counts as one that failed.
export function finish(failed, kind) {
  if (failed.error) {
    check(false, failed.error);
    console.error(failed.stderr);
  }
  console.log(failures.length ? `${failures.length} ${kind} check(s) failed`
                              : `all ${kind} checks passed`);
  process.exit(failures.length ? 1 : 0);
}
