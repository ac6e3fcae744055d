// The web build in a real browser: Debian's Chromium, headless, driven through its DevTools
// protocol over a pipe (no browser download, no npm package). Serves build-web/ on 127.0.0.1.
//
//   node tests/web/browser-test.mjs --chromium /usr/bin/chromium --site build-web \
//        --menu-png menu.png --menu-pass 30 --game-png game.png \
//        --game-query 'seed=7&input=...&screenshot=400' --keys-png keys.png \
//        --next-site next --torn-site torn --save-query 'input=...&screenshot=69' \
//        --save-png save.png --options-query 'input=...&screenshot=40' --options-png options.png \
//        --settings settings.ini [--shots DIR]
//
// scripts/test-web.sh runs it with the native screenshots and two more builds of the site for
// the service worker, and the native run of the pause menu's SAVE (see there).
// ORBELUNE_WEB_DEBUG=FILE.png logs every protocol event and, on a timeout, saves what the page
// shows; --shots saves the page at phone sizes and with the pause menu open.
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {parseArgs} from "node:util";
import zlib from "node:zlib";

import {Page, check, finish, inChromium, serve} from "./devtools.mjs";

const {values: opt} = parseArgs({options: {
  "chromium": {type: "string", default: "/usr/bin/chromium"},
  "site": {type: "string"},
  "menu-png": {type: "string"},   // the native screenshot of a title menu pass
  "menu-pass": {type: "string"},
  "game-png": {type: "string"},   // the native screenshot of pass N of the scripted game
  "game-query": {type: "string"},
  "keys-png": {type: "string"},   // the native screenshot of pass 200 with tests/web/keys.input
  "next-site": {type: "string"},  // the site again, as a new build (its page marked "next")
  "torn-site": {type: "string"},  // a build whose worker lists a page the host does not serve
  "save-query": {type: "string"},     // the pause menu's SAVE scripted (tests/web/save.input)
  "save-png": {type: "string"},       // the native screenshot of that run, SAVED shown
  "options-query": {type: "string"},  // OPTIONS opened (tests/web/options.input)
  "options-png": {type: "string"},    // the native screenshot of that, with the file SAVE wrote
  "settings": {type: "string"},       // the settings file the native SAVE wrote
  "shots": {type: "string"},      // a folder for pictures of the page at phone sizes
  "timeout": {type: "string", default: "120"},
}});

const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const noErrors = (page, allowed = () => false) => {
  const errors = page.errors.filter((e) => !allowed(e));
  check(errors.length === 0, `no error reaches the console${errors.length ? ": " + errors.join(" | ") : ""}`);
};

// `before` readies the page before it is opened (a phone's screen, scripts of its own).
function openPage(protocol, url, before = async () => {}) {
  return Page.open(protocol, url, opt.timeout, {log: true, before: async (page) => {
    // Every present ends in one putImageData on the canvas: their times show the menu's pacing.
    await page.send("Page.addScriptToEvaluateOnNewDocument", {source: `
      window.presents = [];
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        if (presents.length < 100000) presents.push(performance.now());
        return put.apply(this, args);
      };`});
    await before(page);
  }});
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
  await page.evaluate("window.dispatchEvent(new FocusEvent('blur'))");
  await wait(200);
  const atBlur = await page.evaluate(gameFrames);
  await wait(300);
  check(await page.evaluate(gameFrames) === atBlur, "a page without focus pauses the game");
  // A game paused by losing focus stays paused when the focus comes back, until P is pressed.
  await page.evaluate("window.dispatchEvent(new FocusEvent('focus'))");
  await wait(300);
  check(await page.evaluate(gameFrames) === atBlur, "the game stays paused when the page has focus again");
  await page.key("p", "KeyP", 80);
  const resumed = await page.waitFor(`${gameFrames} > ${atBlur + 10}`, "frames after P")
                      .then(() => true, () => false);
  check(resumed, "P lets the paused game go on");

  await page.key("Escape", "Escape", 27);
  await wait(200);
  const atEscape = await page.evaluate(gameFrames);
  await wait(300);
  check(await page.evaluate(gameFrames) === atEscape, "Escape leaves the game for the title menu");
  noErrors(page);
  await page.close();
}

async function scriptedGame(protocol, base) {
  const page = await openPage(protocol, `${base}?${opt["game-query"]}`);
  const shot = Buffer.from(await page.waitFor(kScreenshot, "the scripted game's screenshot"), "base64");
  check(shot.equals(fs.readFileSync(opt["game-png"])),
        "a seeded, scripted game: the page's screenshot is the native one, byte for byte");
  checkFrames((await page.evaluate("Module.orbeluneFrames")).slice(5), "a scripted game");
  noErrors(page);
  await page.close();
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
  noErrors(page);
  await page.close();
}

// --- phones, tablets, pads and offline play ---

// Game frames stop (a pause, the title menu) or go on: looked at over a third of a second.
async function framesStop(page) {
  await wait(250);
  const before = await page.evaluate(gameFrames);
  await wait(350);
  return await page.evaluate(gameFrames) === before;
}
async function framesGo(page) {
  const before = await page.evaluate(gameFrames);
  return page.waitFor(`${gameFrames} > ${before + 10}`, "game frames", 10).then(() => true, () => false);
}

async function savePicture(page, name) {
  if (!opt.shots) {
    return;
  }
  const {data} = await page.send("Page.captureScreenshot", {format: "png"});
  fs.mkdirSync(opt.shots, {recursive: true});
  fs.writeFileSync(path.join(opt.shots, name), Buffer.from(data, "base64"));
}

// A phone held upright or on its side, with a touch screen of five fingers; screen.orientation.lock
// is recorded, and refused as most browsers refuse it outside full screen.
function phone(landscape) {
  return async (page) => {
    const [width, height] = landscape ? [915, 412] : [412, 915];
    await page.send("Emulation.setDeviceMetricsOverride", {
      width, height, deviceScaleFactor: 2, mobile: true,
      screenOrientation: {type: landscape ? "landscapePrimary" : "portraitPrimary", angle: landscape ? 90 : 0}});
    await page.send("Emulation.setTouchEmulationEnabled", {enabled: true, maxTouchPoints: 5});
    await page.send("Page.addScriptToEvaluateOnNewDocument", {source: `
      window.orientationLocks = [];
      if (screen.orientation) {
        screen.orientation.lock = (o) => {
          orientationLocks.push(o);
          return Promise.reject(new DOMException("refused", "NotSupportedError"));
        };
      }`});
  };
}

// Where a part of the page is, as a fraction of its box (CSS pixels of the view), scrolled into
// the view first.
function at(page, selector, fx = 0.5, fy = 0.5) {
  return page.evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});` +
                       ` e.scrollIntoView({block: "nearest"}); const b = e.getBoundingClientRect();` +
                       ` return {x: b.left + b.width * ${fx}, y: b.top + b.height * ${fy}}; })()`);
}
// Fingers down at these points, or every finger lifted ([]).
function touch(page, points) {
  return page.send("Input.dispatchTouchEvent", {
    type: points.length ? "touchStart" : "touchEnd",
    touchPoints: points.map((p, id) => ({x: p.x, y: p.y, id}))});
}
async function tap(page, selector) {
  await touch(page, [await at(page, selector)]);
  await touch(page, []);
}

// The picture and the touch controls the page shows, in CSS pixels.
const kLayout = `(() => {
  const box = (e) => { const b = e.getBoundingClientRect();
                       return {left: b.left, top: b.top, right: b.right, bottom: b.bottom}; };
  const shown = [...document.querySelectorAll("#touch .key, #pad")].filter((e) => e.getClientRects().length);
  return {width: innerWidth, height: innerHeight, canvas: box(document.getElementById("canvas")),
          controls: shown.map((e) => ({name: e.dataset.code || e.id, ...box(e)}))};
})()`;

const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
                         a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

// The picture letterboxed, aspect kept, filling the view's width upright and its height on the
// side; the controls of the screen, each in the view, beside the picture, thumb-sized and apart.
function checkLayout(layout, landscape, menu, what) {
  const {width, height, canvas: c, controls} = layout;
  const w = c.right - c.left, h = c.bottom - c.top;
  const fills = landscape ? Math.abs(h - height) <= 1 : Math.abs(w - width) <= 1;
  check(c.left >= -0.5 && c.top >= -0.5 && c.right <= width + 0.5 && c.bottom <= height + 0.5 &&
            Math.abs(w * 3 - h * 4) <= 3 && fills,
        `${what}: the picture fills the ${landscape ? "height" : "width"} of the view, aspect kept ` +
            `(${w.toFixed(1)} x ${h.toFixed(1)})`);
  const names = controls.map((k) => k.name).sort();
  const expected = ["Escape", "KeyP", "Space", "pad", ...(menu ? ["ArrowDown", "ArrowUp", "Enter"] : [])];
  check(JSON.stringify(names) === JSON.stringify(expected.sort()),
        `${what}: the controls shown are ${expected.join(", ")} (${names.join(", ")})`);
  const inView = (k) => k.left >= 0 && k.top >= 0 && k.right <= width && k.bottom <= height;
  check(controls.every((k) => inView(k) && !overlap(k, c)),
        `${what}: every control is in the view and beside the picture`);
  const thumb = (k) => Math.min(k.right - k.left, k.bottom - k.top);
  const apart = controls.every((a, i) => controls.every((b, j) => i === j || !overlap(a, b)));
  check(controls.every((k) => thumb(k) >= (k.name === "pad" ? 120 : 44)) && apart,
        `${what}: the controls are thumb-sized and apart ` +
            `(${controls.map((k) => `${k.name} ${thumb(k).toFixed(0)}`).join(", ")})`);
}

// Where a thumb on the pad steers: the arrows held, as the page sends them to the game.
const kPadCases = [
  [1, 0, ["ArrowRight"]], [1, 1, ["ArrowDown", "ArrowRight"]], [0, 1, ["ArrowDown"]],
  [-1, 1, ["ArrowDown", "ArrowLeft"]], [-1, 0, ["ArrowLeft"]], [-1, -1, ["ArrowLeft", "ArrowUp"]],
  [0, -1, ["ArrowUp"]], [1, -1, ["ArrowRight", "ArrowUp"]], [0, 0, []],
];
const kHeldKeys = `(() => { window.heldKeys = new Set();
  addEventListener("keydown", (e) => e.isTrusted || heldKeys.add(e.code), true);
  addEventListener("keyup", (e) => e.isTrusted || heldKeys.delete(e.code), true); })()`;

async function checkPad(page) {
  await page.evaluate(kHeldKeys);
  const held = () => page.evaluate("[...heldKeys].sort()");
  const point = (dx, dy) => at(page, "#pad", 0.5 + 0.4 * dx / (Math.hypot(dx, dy) || 1),
                               0.5 + 0.4 * dy / (Math.hypot(dx, dy) || 1));
  const wrong = [];
  for (const [dx, dy, arrows] of kPadCases) {
    await touch(page, [await point(dx, dy)]);
    const got = await held();
    await touch(page, []);
    if (JSON.stringify(got) !== JSON.stringify(arrows) || (await held()).length !== 0) {
      wrong.push(`${dx},${dy}: ${got.join("+") || "none"}`);
    }
  }
  check(wrong.length === 0, `the pad steers eight ways as the arrows, none at its centre ${wrong.join("; ")}`);
  // A thumb sliding from right to up lets Right go.
  await touch(page, [await point(1, 0)]);
  await page.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: [{...await point(0, -1), id: 0}]});
  const slid = await held();
  await touch(page, []);
  check(JSON.stringify(slid) === '["ArrowUp"]', `a thumb sliding from right to up holds Up alone (${slid})`);
}

// The touch controls steer and fire as the arrows and Space do: held on the pad's right and on
// FIRE from the title menu on, they give the native game of Right and Space held, byte for byte.
async function touchGame(protocol, base, landscape) {
  const how = landscape ? "phone on its side" : "phone upright";
  const script = encodeURIComponent("60 Return down\n61 Return up\n");
  const page = await openPage(protocol, `${base}?screenshot=200&input=${script}`, phone(landscape));
  await page.waitFor("presents.length > 0", "the title menu");
  const controlsShown = "document.documentElement.classList.contains('controls')";
  check(await page.evaluate(controlsShown) === false, `${how}: no controls before the screen is touched`);
  await tap(page, "#canvas");
  check(await page.evaluate(controlsShown), `${how}: the first touch brings the controls`);
  check(await page.waitFor("Module.SDL2.audioContext.state === 'running'", "the sound", 2).catch(() => false),
        `${how}: the first touch starts the sound`);
  checkLayout(await page.evaluate(kLayout), landscape, true, `${how}, title menu`);
  await savePicture(page, `${landscape ? "landscape" : "portrait"}-menu.png`);

  await touch(page, [await at(page, "#pad", 0.9, 0.5), await at(page, "#fire")]);
  check(await page.evaluate(gameFrames) === 0, `${how}: the touches are held before the game starts`);
  const shot = Buffer.from(await page.waitFor(kScreenshot, "the screenshot"), "base64");
  check(shot.equals(fs.readFileSync(opt["keys-png"])),
        `${how}: the pad held right and FIRE held steer and fire the ship as Right and Space do`);
  await savePicture(page, `${landscape ? "landscape" : "portrait"}-game.png`);
  await touch(page, []);
  checkLayout(await page.evaluate(kLayout), landscape, false, `${how}, in a game`);

  if (landscape) {
    await checkPad(page);
    // Any real key, or a pad, takes the controls away; a touch brings them back.
    await page.key("Shift", "ShiftLeft", 16);
    check(await page.evaluate(controlsShown) === false, "a key press takes the touch controls away");
    await tap(page, "#canvas");
    check(await page.evaluate(controlsShown), "a touch brings them back");
    await tap(page, "#fullscreen");
    const full = await page.waitFor("document.fullscreenElement?.id", "full screen", 10).catch(() => null);
    check(full === "play", "Full screen on a touch screen fills the screen with the picture and its controls");
    check(JSON.stringify(await page.evaluate("orientationLocks")) === '["landscape"]',
          "Full screen asks for landscape");
    await savePicture(page, "landscape-fullscreen.png");
    await tap(page, "#fullscreen");
    check(await page.waitFor("!document.fullscreenElement", "the page again", 10).catch(() => false),
          "Full screen again goes back to the page");
  } else {
    await tap(page, "[data-code=KeyP]");
    check(await framesStop(page), "PAUSE pauses the game");
    checkLayout(await page.evaluate(kLayout), landscape, true, `${how}, the pause menu`);
    await savePicture(page, "portrait-pause.png");
    await tap(page, "[data-code=KeyP]");
    check(await framesGo(page), "PAUSE again lets it go on");
    await tap(page, "[data-code=Escape]");
    check(await framesStop(page) && await page.evaluate("document.documentElement.dataset.screen") === "menu",
          "MENU leaves the game for the title menu");
    await tap(page, "[data-code=Enter]");
    check(await framesGo(page), "ENTER in the title menu starts a game");
    await tap(page, "[data-code=Escape]");
    await page.waitFor("document.documentElement.dataset.screen === 'menu'", "the title menu", 10);
    // Down, down, up: CREDITS. Had up done nothing, ENTER would end the game (EXIT), had down,
    // start one.
    for (const code of ["ArrowDown", "ArrowDown", "ArrowUp", "Enter"]) {
      await tap(page, `[data-code=${code}]`);
      await wait(50);
    }
    const stopped = await framesStop(page);
    const ended = /ended/.test(await page.evaluate("document.getElementById('status').textContent"));
    check(stopped && !ended, "▼ ▼ ▲ ENTER in the title menu choose CREDITS");
  }
  noErrors(page);
  await page.close();
}

// A stand-in for a pad of the browser's standard layout (buttons: 0 A, 1 B, 8 Back, 9 Start,
// 12-15 d-pad up, down, left, right; axes: 0, 1 the left stick), plugged in and out with the
// browser's events, as no real pad is attached.
const kStandInPad = `
  window.standInPad = {id: "Stand-in pad (STANDARD GAMEPAD)", index: 0, mapping: "standard",
                       connected: false, timestamp: 0, axes: [0, 0, 0, 0],
                       buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  navigator.getGamepads = () => [standInPad.connected ? standInPad : null, null, null, null];
  window.plugPad = (plugged) => {
    standInPad.connected = plugged;
    const e = new Event(plugged ? "gamepadconnected" : "gamepaddisconnected");
    e.gamepad = standInPad;
    window.dispatchEvent(e);
  };
  window.setPad = (buttons, axes = {}) => {
    for (const [b, down] of Object.entries(buttons)) {
      standInPad.buttons[b] = {pressed: down, touched: down, value: down ? 1 : 0};
    }
    Object.assign(standInPad.axes, axes);
    standInPad.timestamp = performance.now();
  };`;

async function padPress(page, button) {
  await page.evaluate(`setPad({${button}: true})`);
  await wait(100);
  await page.evaluate(`setPad({${button}: false})`);
}

// A pad plugged in at the title menu, held from there on: the d-pad and A in one run, the stick
// and B in the other, each the native game of Right and Space held.
async function padGame(protocol, base, stick) {
  const how = stick ? "the pad's stick and B" : "the pad's d-pad and A";
  const script = encodeURIComponent("60 Return down\n61 Return up\n");
  const page = await openPage(protocol, `${base}?screenshot=200&input=${script}`, async (p) => {
    await p.send("Page.addScriptToEvaluateOnNewDocument", {source: kStandInPad});
    await p.send("Emulation.setTouchEmulationEnabled", {enabled: stick, maxTouchPoints: 5});
  });
  await page.waitFor("presents.length > 0", "the title menu");
  if (stick) {
    await tap(page, "#canvas");
  }
  await page.evaluate("plugPad(true)");
  if (stick) {
    check(!await page.evaluate("document.documentElement.classList.contains('controls')"),
          "a pad plugged in takes the touch controls away");
  }
  await wait(300);  // the game opens the pad at its next pass
  await page.evaluate(stick ? "setPad({1: true}, {0: 1})" : "setPad({0: true, 15: true})");
  check(await page.evaluate(gameFrames) === 0, `${how}: held before the game starts`);
  const shot = Buffer.from(await page.waitFor(kScreenshot, "the screenshot"), "base64");
  check(shot.equals(fs.readFileSync(opt["keys-png"])),
        `${how} held steer and fire the ship as Right and Space do`);
  await page.evaluate("setPad({0: false, 1: false, 15: false}, {0: 0})");

  if (!stick) {
    // Alt+Enter does what the Full screen button does.
    const altEnter = async () => {
      await page.send("Input.dispatchKeyEvent", {type: "keyDown", key: "Alt", code: "AltLeft",
                                                 windowsVirtualKeyCode: 18, modifiers: 1});
      await page.key("Enter", "Enter", 13, 1);
      await page.send("Input.dispatchKeyEvent", {type: "keyUp", key: "Alt", code: "AltLeft",
                                                 windowsVirtualKeyCode: 18});
    };
    await altEnter();
    check(await page.waitFor("document.fullscreenElement?.id === 'canvas'", "full screen", 5).catch(() => false),
          "Alt+Enter fills the screen with the picture");
    await altEnter();
    check(await page.waitFor("!document.fullscreenElement", "the page", 5).catch(() => false),
          "Alt+Enter again goes back to the page");
  }
  if (stick) {
    await padPress(page, 9);
    check(await framesStop(page), "Start pauses the game");
    await padPress(page, 9);
    check(await framesGo(page), "Start again lets it go on");
    await page.evaluate("plugPad(false)");
    check(await framesStop(page), "pulling the pad out pauses the game");
    await page.evaluate("plugPad(true)");
    await wait(300);
    await padPress(page, 9);
    check(await framesGo(page), "the pad plugged in again lets it go on with Start");
    await padPress(page, 8);
    check(await framesStop(page) && await page.evaluate("document.documentElement.dataset.screen") === "menu",
          "Back leaves the game for the title menu");
    await padPress(page, 9);
    check(await framesGo(page), "Start in the title menu starts a game");
  }
  noErrors(page);
  await page.close();
}

// --- the pause menu's SAVE: kept in the browser's storage, read back by the next visit ---
// What IndexedDB holds for the settings folder the page mounted: each stored path with its
// text, {} for a database with nothing in it, null when the folder was never mounted.
const kStoredSettings = `(async () => {
  const folder = Module.orbeluneSettingsFolder;
  if (!folder || !(await indexedDB.databases()).some((d) => d.name === folder)) return null;
  const done = (r) => new Promise((ok, fail) => { r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
  const db = await done(indexedDB.open(folder));
  try {
    const store = db.transaction(db.objectStoreNames[0]).objectStore(db.objectStoreNames[0]);
    const [keys, values] = [await done(store.getAllKeys()), await done(store.getAll())];
    return Object.fromEntries(keys.map((k, i) => [k, values[i].contents ? new TextDecoder().decode(values[i].contents) : "(folder)"]));
  } finally {
    db.close();
  }
})()`;

// Run before anything on this host has chosen SAVE: the visits before it wrote nothing either.
async function savedSettings(protocol, base) {
  const native = fs.readFileSync(opt.settings, "utf8");
  const saved = (e) => /settings saved to/.test(e);
  // A value changed with a real Left in the options, and no SAVE: nothing is written.
  let page = await openPage(protocol, `${base}?${opt["options-query"]}`);
  await page.waitFor(kScreenshot, "the options");
  await page.key("ArrowLeft", "ArrowLeft", 37);
  const nativeOptions = decodePng(fs.readFileSync(opt["options-png"]));
  let lowered = false;
  for (const deadline = Date.now() + 5000; !lowered && Date.now() < deadline; await wait(100)) {
    lowered = (await canvasRgb(page)).rgb.equals(nativeOptions.rgb);
  }
  check(lowered, "Left in the page's pause menu turns the music down (the native picture of 90 %)");
  await wait(300);
  const untouched = await page.evaluate(kStoredSettings);
  check(JSON.stringify(untouched) === "{}",
        `with no SAVE the browser's storage for the settings stays empty (${JSON.stringify(untouched)})`);
  noErrors(page);
  await page.close();

  // SAVE: the menu says SAVED, and the browser keeps the file the native game writes.
  page = await openPage(protocol, `${base}?${opt["save-query"]}`);
  const shot = Buffer.from(await page.waitFor(kScreenshot, "the menu after SAVE"), "base64");
  check(shot.equals(fs.readFileSync(opt["save-png"])),
        "P, OPTIONS, Left, SAVE in the page: the native picture, SAVED shown");
  await savePicture(page, "pause-menu.png");
  const stored = await page.evaluate(kStoredSettings) || {};
  const file = `${await page.evaluate("Module.orbeluneSettingsFolder")}/orbelune.ini`;
  check(JSON.stringify(Object.keys(stored)) === JSON.stringify([file]) && stored[file] === native,
        `SAVE keeps ${file} in IndexedDB, the native game's file byte for byte`);
  noErrors(page, saved);
  await page.close();

  // The next visit reads it before the game starts: OPTIONS shows the music at 90 %.
  page = await openPage(protocol, `${base}?${opt["options-query"]}`);
  const again = Buffer.from(await page.waitFor(kScreenshot, "the options on the next visit"), "base64");
  const text = await page.evaluate(`Module.FS.readFile(${JSON.stringify(file)}, {encoding: "utf8"})`)
                   .catch(() => "");
  check(text === native && again.equals(fs.readFileSync(opt["options-png"])),
        "the next visit reads the saved file, and its OPTIONS show the saved music volume");
  noErrors(page);
  await page.close();
}

// --- offline play and new builds, on a host of their own (another origin, another worker) ---
const sha256 = (file) => crypto.createHash("sha256").update(fs.readFileSync(file)).digest("hex");
const buildOf = (site) => /const kBuild = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(site, "orbelune-sw.js"), "latin1"))[1];
// What the page's caches hold: each cache's files with their digests.
const kCaches = `(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      out[name][new URL(request.url).pathname.slice(1)] = [...new Uint8Array(await crypto.subtle.digest("SHA-256", bytes))]
          .map((b) => b.toString(16).padStart(2, "0")).join("");
    }
  }
  return out;
})()`;
// The build's worker in charge, and its cache the only one.
const kOnlyCache = (build) => `(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  const k = await caches.keys();
  return !!r && !!r.active && r.active.state === "activated" && !r.installing && !r.waiting &&
         k.length === 1 && k[0] === "orbelune-${build}";
})()`;
const kMarker = "document.querySelector('meta[name=orbelune-test-build]')?.content || 'first'";

// The downloads the browser made into `folder`, each with its name, once complete.
function watchDownloads(protocol, folder) {
  const names = new Map();
  const done = [];
  protocol.listeners.push((m) => {
    if (m.method === "Browser.downloadWillBegin") {
      names.set(m.params.guid, m.params.suggestedFilename);
    } else if (m.method === "Browser.downloadProgress" && m.params.state === "completed") {
      done.push(names.get(m.params.guid));
    }
  });
  return protocol.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: folder, eventsEnabled: true})
      .then(() => done);
}

async function until(test, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (!test() && Date.now() < deadline) {
    await wait(50);
  }
  return test();
}

// The worker that is being installed, if any, once it has settled: "activated", "installed"
// (waiting) or "redundant" (its install failed).
const kSettled = `(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  await r.update().catch(() => {});
  const w = r.installing || r.waiting;
  if (!w) return "none";
  while (w.state === "installing" || w.state === "activating") {
    await new Promise((next) => w.addEventListener("statechange", next, {once: true}));
  }
  return w.state;
})()`;

async function offline(protocol, downloadFolder) {
  const site = path.resolve(opt.site);
  let server = await serve(site);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/orbelune.html`;
  const hostDown = () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); });
  const hostUp = async (root) => { server = await serve(root, port); };

  // The first visit: the worker keeps every file of the build, each as the host has it.
  const page = await openPage(protocol, url);
  await page.waitFor("presents.length > 0", "the first visit");
  const build = buildOf(site);
  const kept = await page.waitFor(kOnlyCache(build), "the build's cache", 60)
                   .then(() => page.evaluate(kCaches), () => ({}));
  const files = fs.readFileSync(path.join(site, "orbelune-sw.js"), "latin1")
                    .match(/^  "[^"]+"/gm).map((l) => l.slice(3, -1));
  check(files.length >= 5 && JSON.stringify(kept[`orbelune-${build}`]) ===
            JSON.stringify(Object.fromEntries(files.map((f) => [f, sha256(path.join(site, f))]))),
        `the first visit keeps the build's ${files.length} files, byte for byte, in the cache named by its digest`);

  // The host gone, the next visit still plays the same game; F12, scripted at the pass after the
  // screenshot, downloads the same picture.
  await hostDown();
  await page.send("Network.clearBrowserCache");
  const downloads = await watchDownloads(protocol, downloadFolder);
  await page.send("Page.navigate", {url: `${url}?screenshot=30&input=${encodeURIComponent("31 F12 down\n")}`});
  const shot = Buffer.from(await page.waitFor(kScreenshot, "the title menu offline"), "base64");
  check(await page.evaluate("!!navigator.serviceWorker.controller") && shot.equals(fs.readFileSync(opt["menu-png"])),
        "with the host gone, the page comes from its worker and draws the native title menu");
  await until(() => downloads.length > 0, 10);
  const [file] = downloads;
  const picture = file ? fs.readFileSync(path.join(downloadFolder, file)) : Buffer.alloc(0);
  check(/^orbelune-\d{8}-\d{6}\.png$/.test(file) && picture.equals(fs.readFileSync(opt["menu-png"])),
        `F12 downloads the screenshot (${file}): the native PNG of that picture, byte for byte`);
  const button = await at(page, "#screenshot");
  for (const type of ["mousePressed", "mouseReleased"]) {
    await page.send("Input.dispatchMouseEvent", {type, ...button, button: "left", clickCount: 1});
  }
  await until(() => downloads.length > 1, 10);
  const second = downloads[1] ? decodePng(fs.readFileSync(path.join(downloadFolder, downloads[1]))) : {};
  check(second.width === 640 && second.height === 480 && second.rgb.length === 640 * 480 * 3,
        `the Screenshot button downloads another one (${downloads[1]}), a 640 x 480 PNG`);
  await page.key("Enter", "Enter", 13);
  check(await framesGo(page), "with the host gone, Enter starts a game");
  noErrors(page, (e) => /screenshot saved to/.test(e));

  // A new build on the host: the visit after it plays the old build whole, while the new one is
  // kept whole beside it; it then takes over, the old cache goes, and the next visit is the new
  // build.
  const next = path.resolve(opt["next-site"]);
  await hostUp(next);
  await page.send("Page.navigate", {url});
  await page.waitFor("presents.length > 0", "the visit after the new build");
  check(await page.evaluate(kMarker) === "first", "the visit after a new build plays the old one");
  const taken = await page.waitFor(kOnlyCache(buildOf(next)), "the new build's cache", 60).then(() => true, () => false);
  check(taken, "the new build is kept and takes over, and the old build's cache goes");
  await page.send("Page.navigate", {url});
  await page.waitFor("presents.length > 0", "the next visit");
  check(await page.evaluate(kMarker) === "next", "the next visit plays the new build");

  // A host half-way through an upload serves a page that is not the one its worker lists: that
  // worker is refused, and the build before it stays whole.
  await hostDown();
  await hostUp(path.resolve(opt["torn-site"]));
  check(await page.evaluate(kSettled) === "redundant", "a build whose files do not match its digests is refused");
  check(await page.evaluate(kOnlyCache(buildOf(next))), "the build before it keeps its cache");
  await page.send("Page.navigate", {url});
  await page.waitFor("presents.length > 0", "the visit after the torn build");
  check(await page.evaluate(kMarker) === "next", "and the page stays that build");
  noErrors(page, (e) => /screenshot saved to/.test(e));
  await page.close();
  await hostDown();
}

async function main() {
  const server = await serve(path.resolve(opt.site));
  const base = `http://127.0.0.1:${server.address().port}/orbelune.html`;
  const downloadFolder = fs.mkdtempSync(path.join(os.tmpdir(), "orbelune-downloads-"));
  const failed = await inChromium(opt.chromium, async (protocol) => {
    await titleMenuThenEnter(protocol, base);
    await scriptedGame(protocol, base);
    await realKeys(protocol, base);
    for (const landscape of [false, true]) {
      await touchGame(protocol, base, landscape);
    }
    for (const stick of [false, true]) {
      await padGame(protocol, base, stick);
    }
    await savedSettings(protocol, base);
    await offline(protocol, downloadFolder);
  });
  server.close();
  fs.rmSync(downloadFolder, {recursive: true, force: true});
  finish(failed, "browser");
}

main();
