// The web build in a real browser: Debian's Chromium, headless, driven through its DevTools
// protocol over a pipe (no browser download, no npm package). Serves build-web/ on 127.0.0.1.
//
//   node tests/web/browser-test.mjs --chromium /usr/bin/chromium --site build-web \
//        --menu-png menu.png --menu-pass 30 --game-png game.png \
//        --game-query 'seed=7&input=...&screenshot=400' --keys-png keys.png
//
// scripts/test-web.sh runs it with the native screenshots. ORBELUNE_WEB_DEBUG=FILE.png logs
// every protocol event and, on a timeout, saves what the page shows.
import {spawn} from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import {parseArgs} from "node:util";
import zlib from "node:zlib";

const {values: opt} = parseArgs({options: {
  "chromium": {type: "string", default: "/usr/bin/chromium"},
  "site": {type: "string"},
  "menu-png": {type: "string"},   // the native screenshot of a title menu pass
  "menu-pass": {type: "string"},
  "game-png": {type: "string"},   // the native screenshot of pass N of the scripted game
  "game-query": {type: "string"},
  "keys-png": {type: "string"},   // the native screenshot of pass 200 with tests/web/keys.input
  "timeout": {type: "string", default: "120"},
}});

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) {
    failures.push(what);
  }
}

// --- the page, served as a static host must serve it (.wasm as application/wasm) ---
const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".data": "application/octet-stream"};
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, "http://x").pathname));
    const file = path.join(root, name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream"});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// --- Chromium and its DevTools protocol: JSON messages ending in NUL, on fds 3 and 4 ---
function launch(userDataDir) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                `--user-data-dir=${userDataDir}`, "--remote-debugging-pipe", "about:blank"];
  if (process.getuid && process.getuid() === 0) {
    args.unshift("--no-sandbox");  // Chromium refuses to run its sandbox as root
  }
  // In a process group of its own, so that the whole browser can be ended, a renderer stuck in a
  // busy page included.
  return spawn(opt.chromium, args,
               {stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"], detached: true});
}

class Protocol {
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

class Page {
  constructor(protocol, sessionId) {
    this.protocol = protocol;
    this.sessionId = sessionId;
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
  send(method, params) {
    return this.protocol.send(method, params, this.sessionId);
  }
  async evaluate(expression) {
    // A page whose game never hands the thread back answers nothing: give up in the end.
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(`the page did not answer: ${expression}`)),
                         Number(opt.timeout) * 1000);
    });
    const r = await Promise.race([
      this.send("Runtime.evaluate", {expression, returnByValue: true, awaitPromise: true}), late,
    ]).finally(() => clearTimeout(timer));
    if (r.exceptionDetails) {
      throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
    }
    return r.result.value;
  }
  async waitFor(expression, what) {
    const deadline = Date.now() + Number(opt.timeout) * 1000;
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
  async key(key, code, keyCode) {
    for (const type of ["keyDown", "keyUp"]) {
      await this.send("Input.dispatchKeyEvent",
                      {type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode});
    }
  }
}

async function openPage(protocol, url) {
  const {targetId} = await protocol.send("Target.createTarget", {url: "about:blank"});
  const {sessionId} = await protocol.send("Target.attachToTarget", {targetId, flatten: true});
  const page = new Page(protocol, sessionId);
  page.targetId = targetId;
  await page.send("Runtime.enable");
  await page.send("Log.enable");
  await page.send("Page.enable");
  // A headless page has no window to be focused in; the game pauses while it is not focused.
  await page.send("Emulation.setFocusEmulationEnabled", {enabled: true});
  // Every present ends in one putImageData on the canvas: their times show the menu's pacing.
  await page.send("Page.addScriptToEvaluateOnNewDocument", {source: `
    window.presents = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (presents.length < 100000) presents.push(performance.now());
      return put.apply(this, args);
    };`});
  await page.send("Page.navigate", {url});
  return page;
}

// --- reading the pictures ---
// The page's screenshot file (base64), or "" while it is not written yet.
const kScreenshot =
    "(() => { const FS = typeof Module === 'object' && Module.FS;" +
    " if (!FS || !FS.analyzePath('/screenshot.png').exists) return '';" +
    " const b = FS.readFile('/screenshot.png'); let s = '';" +
    " for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode(...b.subarray(i, i + 8192));" +
    " return btoa(s); })()";

// RGB rows of an 8-bit RGB PNG, the kind the game writes.
function decodePng(bytes) {
  let at = 8, width = 0, height = 0;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) {
        throw new Error("not an 8-bit RGB PNG");
      }
    } else if (type === "IDAT") {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * 3;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= 3 ? out[y * stride + x - 3] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= 3 && y > 0 ? out[(y - 1) * stride + x - 3] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  return {width, height, rgb: out};
}

// The canvas as RGB rows (the game draws it through a 2D context).
async function canvasRgb(page) {
  const b64 = await page.evaluate(
      "(() => { const c = document.getElementById('canvas');" +
      " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data; let s = '';" +
      " for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);" +
      " return [c.width, c.height, btoa(s)]; })()");
  return {width: b64[0], height: b64[1], rgb: Buffer.from(b64[2], "base64")};
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile90 = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length * 0.9)];

// Game frames as the page saw them: each one's start at least 18 ms after the last (17.8 let
// through, as a page's clock is coarsened to 0.1 ms), and the time the game held the thread.
function checkFrames(frames, what) {
  const intervals = frames.slice(1).map((f) => f.interval);
  const work = frames.map((f) => f.work);
  const summary = {frames: frames.length, intervalMedian: median(intervals),
                   intervalMin: Math.min(...intervals), intervalMax: Math.max(...intervals),
                   workMedian: median(work), work90: percentile90(work), workMax: Math.max(...work)};
  console.log(`     ${what}: ${JSON.stringify(summary)}`);
  check(summary.intervalMin >= 17.8, `${what}: no game frame is shorter than 18 ms`);
  check(summary.intervalMedian >= 17.9 && summary.intervalMedian <= 18.6,
        `${what}: game frames run at 18 ms`);
  // The goal is 2 ms of work a frame; this shared machine's speed swings by half from one
  // quarter-hour to the next, so the run fails only past twice the goal and reports the goal apart.
  console.log(`     ${what}: median work ${summary.workMedian.toFixed(2)} ms against the 2 ms goal: ` +
              (summary.workMedian <= 2 ? "met" : "NOT met"));
  check(summary.workMedian <= 4, `${what}: a game frame's work stays within twice the 2 ms goal`);
}

const gameFrames = "(Module.orbeluneFrames || []).length";

async function titleMenuThenEnter(protocol, base) {
  const pass = opt["menu-pass"];
  const page = await openPage(protocol, `${base}?screenshot=${pass}`);
  const nativeMenu = fs.readFileSync(opt["menu-png"]);
  const shot = Buffer.from(await page.waitFor(kScreenshot, "the title menu"), "base64");
  check(shot.equals(nativeMenu), `title menu, pass ${pass}: the page's screenshot is the native one, byte for byte`);
  const canvas = await canvasRgb(page);
  const expected = decodePng(nativeMenu);
  check(canvas.width === expected.width && canvas.height === expected.height &&
            canvas.rgb.equals(expected.rgb),
        "the canvas shows the title menu as the native build draws it");
  check(await page.evaluate(gameFrames) === 0, "the title menu runs no game frame");
  await page.waitFor("presents.length >= 90", "menu presents");
  const presents = (await page.evaluate("presents")).slice(-60);
  const menuInterval = median(presents.slice(1).map((t, i) => t - presents[i]));
  console.log(`     title menu: median ${menuInterval.toFixed(2)} ms between presents`);
  check(menuInterval >= 16.4 && menuInterval <= 17.2, "the title menu presents 60 times a second");

  await page.key("Enter", "Enter", 13);
  const started = await page.waitFor(`${gameFrames} >= 150`, "game frames after Enter")
                      .then(() => true, () => false);
  check(started, "Enter pressed in the page starts a game");
  check(await page.evaluate("Module.SDL2.audioContext.state") === "running",
        "the page's sound starts once it has had a key press");
  // The last buffer the browser pulled from the game's mixer holds the music of the game.
  const heard = await page.waitFor(
      "(() => { const b = Module.SDL2.audio.currentOutputBuffer;" +
      " return !!b && b.getChannelData(0).some((v) => v !== 0); })()", "sound samples")
      .then(() => true, () => false);
  check(heard, "the game's mixer feeds the page's sound");
  checkFrames((await page.evaluate("Module.orbeluneFrames")).slice(5), "a live game");

  // A page that loses focus pauses the game, and still answers while paused.
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  await page.evaluate("window.dispatchEvent(new FocusEvent('blur'))");
  await sleep(200);
  const atBlur = await page.evaluate(gameFrames);
  await sleep(300);
  check(await page.evaluate(gameFrames) === atBlur, "a page without focus pauses the game");
  // A game paused by losing focus stays paused when the focus comes back, until P is pressed.
  await page.evaluate("window.dispatchEvent(new FocusEvent('focus'))");
  await sleep(300);
  check(await page.evaluate(gameFrames) === atBlur, "the game stays paused when the page has focus again");
  await page.key("p", "KeyP", 80);
  const resumed = await page.waitFor(`${gameFrames} > ${atBlur + 10}`, "frames after P")
                      .then(() => true, () => false);
  check(resumed, "P lets the paused game go on");

  await page.key("Escape", "Escape", 27);
  await sleep(200);
  const atEscape = await page.evaluate(gameFrames);
  await sleep(300);
  check(await page.evaluate(gameFrames) === atEscape, "Escape leaves the game for the title menu");
  check(page.errors.length === 0, `no error reaches the console${page.errors.length ? ": " + page.errors.join(" | ") : ""}`);
  await protocol.send("Target.closeTarget", {targetId: page.targetId});
}

async function scriptedGame(protocol, base) {
  const page = await openPage(protocol, `${base}?${opt["game-query"]}`);
  const shot = Buffer.from(await page.waitFor(kScreenshot, "the scripted game's screenshot"), "base64");
  check(shot.equals(fs.readFileSync(opt["game-png"])),
        "a seeded, scripted game: the page's screenshot is the native one, byte for byte");
  checkFrames((await page.evaluate("Module.orbeluneFrames")).slice(5), "a scripted game");
  check(page.errors.length === 0, `no error reaches the console${page.errors.length ? ": " + page.errors.join(" | ") : ""}`);
  await protocol.send("Target.closeTarget", {targetId: page.targetId});
}

// Real arrow and Space keys, held from the title menu on: the game they steer and fire draws
// what the native game draws with the same keys scripted.
async function realKeys(protocol, base) {
  const script = encodeURIComponent("60 Return down\n61 Return up\n");
  const page = await openPage(protocol, `${base}?screenshot=200&input=${script}`);
  await page.waitFor("presents.length > 0", "the title menu");
  for (const [key, code, keyCode] of [["ArrowRight", "ArrowRight", 39], [" ", "Space", 32]]) {
    await page.send("Input.dispatchKeyEvent", {type: "keyDown", key, code,
                                               windowsVirtualKeyCode: keyCode,
                                               nativeVirtualKeyCode: keyCode});
  }
  check(await page.evaluate(gameFrames) === 0, "the keys are held before the game starts");
  const shot = Buffer.from(await page.waitFor(kScreenshot, "the screenshot"), "base64");
  check(shot.equals(fs.readFileSync(opt["keys-png"])),
        "Right and Space held in the page steer and fire the ship as on the desktop");
  check(page.errors.length === 0, `no error reaches the console${page.errors.length ? ": " + page.errors.join(" | ") : ""}`);
  await protocol.send("Target.closeTarget", {targetId: page.targetId});
}

async function main() {
  const site = path.resolve(opt.site);
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/orbelune.html`;
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "orbelune-chromium-"));
  const chromium = launch(userDataDir);
  let stderr = "";
  chromium.stderr.on("data", (d) => { stderr = (stderr + d).slice(-65536); });
  const exited = new Promise((resolve) => chromium.on("exit", resolve));
  const protocol = new Protocol(chromium);
  try {
    await titleMenuThenEnter(protocol, base);
    await scriptedGame(protocol, base);
    await realKeys(protocol, base);
  } catch (e) {
    check(false, e.message);
    console.error(stderr.split("\n").slice(-20).join("\n"));
  } finally {
    chromium.kill();
    const ended = await Promise.race(
        [exited.then(() => true), new Promise((r) => setTimeout(() => r(false), 3000))]);
    try {
      process.kill(-chromium.pid, "SIGKILL");  // what is left of the browser, if anything
    } catch {
      // the group has gone already
    }
    if (!ended) {
      await exited;
    }
    server.close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }
  console.log(failures.length ? `${failures.length} check(s) failed` : "all browser checks passed");
  process.exit(failures.length ? 1 : 0);
}

main();
