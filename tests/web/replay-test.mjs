// Replays in the page, in headless Chromium: the desktop build's replays play from ?play=URL,
// from a #r= link and dropped on the page, each ending where the desktop recorded it; with
// keeping turned on in the pause menu (the page's switch follows), a game played in the page is
// kept in the browser's storage, listed under the picture after a reload and played from its
// link, and the link the page offers plays it; two pages keeping games at once lose neither.
//
//   node tests/web/replay-test.mjs --chromium /usr/bin/chromium --site build-web \
//        --short SHORT.replay --whole WHOLE.replay --whole-link WHOLE.link
//
// scripts/test-web.sh makes the replays with the native build and runs it.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {parseArgs} from "node:util";

import {Page, check, finish, inChromium, serve} from "./devtools.mjs";

const {values: opt} = parseArgs({options: {
  "chromium": {type: "string", default: "/usr/bin/chromium"},
  "site": {type: "string"},
  "short": {type: "string"},       // a short game left with Escape
  "whole": {type: "string"},       // a whole game lost in stage 1
  "whole-link": {type: "string"},  // its link text, from orbelune --link
  "timeout": {type: "string", default: "180"},
}});


// How a replay file says its game ended, as the game's line says it.
const kHow = {gameover: "game over", cleared: "cleared", escape: "left with Escape"};
function ending(file) {
  const [, how, frames, score, stage] =
      fs.readFileSync(file, "utf8").match(/\nend (\w+) (\d+) (\d+) (\d)\n/);
  return `${kHow[how]} in stage ${stage} at frame ${frames}, score ${score}`;
}

const said = "(Module.orbeluneSaid || [])";
async function verdict(page, what) {
  const line = await page.waitFor(
      `${said}.find((l) => l.includes("played back as recorded") || l.includes("cannot play"))`,
      `the verdict of ${what}`).catch((e) => e.message);
  console.log(`     ${line}`);
  return line;
}
function noErrors(page, what) {
  check(page.errors.length === 0,
        `${what}: no error reaches the console${page.errors.length ? ": " + page.errors.join(" | ") : ""}`);
}
const gameFrames = "(Module.orbeluneFrames || []).length";

async function fromAnAddress(protocol, base) {
  const page = await Page.open(protocol, `${base}?play=/replays/short.replay`, opt.timeout);
  const line = await verdict(page, "?play=URL");
  check(line.endsWith(`played back as recorded: ${ending(opt.short)}`),
        "?play=URL plays a replay of this site and it ends where the desktop's game ended");
  noErrors(page, "?play=URL");
  await page.close();
}

// A whole game lost in stage 1, four times as fast (F) once it plays.
async function fromALink(protocol, base) {
  const link = fs.readFileSync(opt["whole-link"], "utf8").trim();
  const page = await Page.open(protocol, `${base}#${link}`, opt.timeout);
  await page.waitFor(`${gameFrames} > 20`, "the linked game's frames");
  await page.key("f", "KeyF", 70);
  const start = Date.now();
  const line = await verdict(page, "the #r= link");
  const frames = await page.evaluate(gameFrames);
  console.log(`     ${frames} game frames, ${((Date.now() - start) / 1000).toFixed(1)} s after F`);
  check(line.endsWith(`played back as recorded: ${ending(opt.whole)}`),
        `a whole stage-1 game from a #r= link the desktop made (${link.length} characters) ends where it ended`);
  noErrors(page, "the #r= link");
  await page.close();
}

async function dropped(protocol, base) {
  const page = await Page.open(protocol, base, opt.timeout);
  await page.waitFor("typeof Module === 'object' && Module.calledRun", "the game");
  const bytes = fs.readFileSync(opt.short).toString("base64");
  await page.evaluate(`(() => {
    const bytes = Uint8Array.from(atob("${bytes}"), (c) => c.charCodeAt(0));
    const data = new DataTransfer();
    data.items.add(new File([bytes], "short.replay"));
    document.dispatchEvent(new DragEvent("drop", {dataTransfer: data, bubbles: true}));
  })()`);
  const line = await verdict(page, "a dropped file");
  check(line.endsWith(`played back as recorded: ${ending(opt.short)}`),
        "a replay file dropped on the page plays");
  noErrors(page, "a dropped file");
  await page.close();
}

const rows = "document.querySelectorAll('#replay-table tbody tr').length";

async function keptGames(protocol, base) {
  // A game started, P, OPTIONS, down to KEEP GAMES, turned on, back to the game; Escape later.
  let pass = 30;
  let moves = "3 Return down\n4 Return up\n";
  for (const key of ["P", "Down", "Return", ...Array(6).fill("Down"), "Return", "Escape", "Escape"]) {
    moves += `${pass} ${key} down\n${pass + 1} ${key} up\n`;
    pass += 3;
  }
  moves += `${pass} Space down\n${pass + 200} Escape down\n`;
  const page = await Page.open(protocol, base, opt.timeout);
  await page.waitFor("typeof Module === 'object' && Module.calledRun", "the game");
  check(await page.evaluate(rows) === 0, "nothing is listed before a game is kept");
  check(await page.evaluate("document.getElementById('replay-keep').checked") === false,
        "keeping is off at first");
  await page.navigate(`${base}?input=${encodeURIComponent(moves)}`);
  const kept = await page.waitFor(`${said}.find((l) => l.includes("best kept"))`,
                                  "the kept game's line").catch((e) => e.message);
  console.log(`     ${kept}`);
  check(/^left with Escape in stage 1, score \d+, the 1st best kept$/.test(kept),
        "KEEP GAMES turned on in the pause menu: the game is kept and its place said under the picture");
  check(await page.evaluate(
            "document.getElementById('replay-keep').checked && localStorage.getItem('orbelune-keep-games') === 'yes'"),
        "the page's switch follows the pause menu's KEEP GAMES");
  await page.waitFor("Module.orbeluneStored >= 1", "the kept game stored");
  check(await page.evaluate(rows) === 1, "the table lists the kept game");
  const link = await page.evaluate("Module.orbeluneLastLink");
  check(typeof link === "string" && link.startsWith(`${base}#r=`),
        "the page offers the game just played as a link to the page itself");
  noErrors(page, "a kept game");

  // Kept in the browser's storage: there after a reload, and its links play and download it.
  await page.navigate(base);
  await page.waitFor(`typeof Module === 'object' && Module.calledRun && ${rows} === 1`,
                     "the table after a reload").catch(() => false);
  check(await page.evaluate(rows) === 1, "the kept game is listed again after the page is loaded again");
  check(await page.evaluate(
            "[...document.querySelectorAll('#replay-table a.replay-download')].length === 1"),
        "each kept game has a link that downloads it");
  await page.evaluate("document.querySelector('#replay-table a.replay-play').click()");
  const line = await verdict(page, "the table's play link");
  check(line.includes("played back as recorded: left with Escape in stage 1 at frame 230"),
        "a kept game's link plays it");
  noErrors(page, "the table");
  await page.close();

  // The offered link, opened anew, plays the same game.
  const linked = await Page.open(protocol, link, opt.timeout);
  const again = await verdict(linked, "the offered link");
  check(again === line, "the link the page offers plays the game it was offered for");
  noErrors(linked, "the offered link");
  await linked.close();
}

// Two pages of the game, both open before either game ends, each keep a game: the second keeps
// its game in the table the first left, so both are listed after.
async function twoPagesAtOnce(protocol, base) {
  const game = (escape) =>
      encodeURIComponent(`3 Return down\n4 Return up\n6 Space down\n${escape} Escape down\n`);
  const pages = [await Page.open(protocol, `${base}?input=${game(600)}`, opt.timeout),
                 await Page.open(protocol, `${base}?input=${game(700)}`, opt.timeout)];
  const keptLine = `${said}.find((l) => l.includes("kept"))`;
  for (const page of pages) {
    await page.waitFor("typeof Module === 'object' && Module.calledRun", "the game");
  }
  const before = await pages[0].evaluate(rows);
  const early = [];
  for (const page of pages) {
    early.push(await page.evaluate(keptLine));
  }
  check(early.every((l) => !l), "both pages read the stored table before either game ended");
  for (const page of pages) {
    const kept = await page.waitFor(keptLine, "the kept game's line").catch((e) => e.message);
    console.log(`     ${kept}`);
    check(/, the \d+(st|nd|rd|th) best kept$/.test(kept), "each page keeps its game");
    noErrors(page, "two pages at once");
    await page.close();
  }
  const after = await Page.open(protocol, base, opt.timeout);
  await after.waitFor(`typeof Module === 'object' && Module.calledRun`, "the game");
  const listed = await after.evaluate(rows);
  check(listed === before + 2,
        `two pages keeping games at once lose neither: ${before} + 2 listed (${listed})`);
  await after.close();
}

async function main() {
  const replays = fs.mkdtempSync(path.join(os.tmpdir(), "orbelune-replays-"));
  fs.copyFileSync(opt.short, path.join(replays, "short.replay"));
  const server = await serve({"/": path.resolve(opt.site), "/replays/": replays});
  const base = `http://127.0.0.1:${server.address().port}/orbelune.html`;
  const failed = await inChromium(opt.chromium, async (protocol) => {
    await fromAnAddress(protocol, base);
    await dropped(protocol, base);
    await keptGames(protocol, base);
    await twoPagesAtOnce(protocol, base);
    await fromALink(protocol, base);
  });
  server.close();
  fs.rmSync(replays, {recursive: true, force: true});
  finish(failed, "replay");
}

main();
