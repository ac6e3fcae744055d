// Replays and kept games on the page: the page's side of platform/browser/Browser.h.
//
//   ?play=URL       plays the replay at URL (of this site) once the game is up
//   #r=...          plays the replay the address holds (from orbelune --link, or the link the
//                   page offers after a game); the text never reaches a server
//   a dropped file  plays, when it is a replay
//
// With "Keep my games" on, every finished game's replay and the table of the 10 best are kept in
// the page's file system under /state (IndexedDB, so they stay after the page is closed) and the
// table is listed under the picture, each game with a link that plays it and one that
// downloads it. A replay handed over plays from the title menu or the demo; during a game it
// waits for the game to end.
"use strict";

(() => {
  const kStateFolder = "/state";
  const kTable = kStateFolder + "/orbelune/scores.txt";
  const kReplays = kStateFolder + "/orbelune/replays/";
  const kKeepSwitch = "orbelune-keep-games";
  // What the game takes (app/Replay.h); a larger file is no replay and is not read.
  const kMaxReplayBytes = 4 * 1024 * 1024;
  const kHowNames = {gameover: "game over", cleared: "cleared", escape: "left with Escape",
                     quit: "ended with the program"};

  const style = document.createElement("style");
  style.textContent = "#replays a { color: #8cf; } #replays input[readonly] { width: 24em; }";
  document.head.append(style);
  const section = document.createElement("section");
  section.id = "replays";
  section.innerHTML = `
    <p id="replay-said" aria-live="polite"></p>
    <p id="replay-last" hidden>The game just played:
      <a id="replay-last-download" download="orbelune.replay" href="#">download its replay</a>
      <span id="replay-last-link-part">· <button id="replay-copy" type="button">Copy its link</button>
        <input id="replay-last-link" readonly size="40" aria-label="Link to the game just played">
      </span></p>
    <p><label><input id="replay-keep" type="checkbox"> Keep my games in this browser</label>
      (their replays and a table of the 10 best).
      Drop a replay file on the page to play it; F plays a replay four times as fast, Escape
      ends it.</p>
    <table id="replay-table" hidden>
      <thead><tr><th></th><th>score</th><th>stage</th><th>how</th><th>played</th><th></th></tr></thead>
      <tbody></tbody>
    </table>`;
  const canvas = document.getElementById("canvas");
  (canvas.nextElementSibling || canvas).after(section);
  const said = section.querySelector("#replay-said");
  const keep = section.querySelector("#replay-keep");
  const table = section.querySelector("#replay-table");

  Module.orbeluneReplays = [];
  Module.orbeluneKeepGames = localStorage.getItem(kKeepSwitch) === "yes";
  keep.checked = Module.orbeluneKeepGames;
  function switchKeeping(on) {
    Module.orbeluneKeepGames = on;
    keep.checked = on;
    localStorage.setItem(kKeepSwitch, on ? "yes" : "no");
  }
  keep.addEventListener("change", () => switchKeeping(keep.checked));
  // The pause menu's KEEP GAMES turns the same switch.
  Module.orbeluneKeepSwitched = switchKeeping;

  function say(line) {
    said.textContent = line;
    (Module.orbeluneSaid = Module.orbeluneSaid || []).push(line);
    console.log(line);
  }
  Module.orbeluneSay = say;

  function hand(bytes) {
    if (bytes.length > kMaxReplayBytes) {
      say("That file is larger than any replay.");
      return;
    }
    Module.orbeluneReplays.push(bytes);
  }
  const text = (s) => new TextEncoder().encode(s);

  // The address's own replay, at load and when another is pasted into it.
  function fromHash() {
    if (location.hash.startsWith("#r=")) {
      hand(text(location.hash.slice(1)));
    }
  }
  fromHash();
  window.addEventListener("hashchange", fromHash);

  const query = new URLSearchParams(location.search);
  if (query.has("play")) {
    const url = new URL(query.get("play"), location.href);
    if (url.origin !== location.origin) {
      say("A replay to play must come from this site: " + url.href);
    } else {
      fetch(url).then((r) => {
        if (!r.ok) {
          throw new Error(`${r.status} ${r.statusText}`);
        }
        return r.arrayBuffer();
      }).then((b) => hand(new Uint8Array(b)), (e) => say(`Cannot fetch ${url.href}: ${e.message}`));
    }
  }

  document.addEventListener("dragover", (e) => e.preventDefault());
  document.addEventListener("drop", (e) => {
    e.preventDefault();
    const file = e.dataTransfer && e.dataTransfer.files[0];
    if (file) {
      file.arrayBuffer().then((b) => hand(new Uint8Array(b)));
    }
  });

  // The game just played: its replay to download and, when short enough, its link.
  let lastDownload = null;
  Module.orbeluneOfferReplay = (replay, link) => {
    const last = section.querySelector("#replay-last");
    const download = section.querySelector("#replay-last-download");
    if (lastDownload) {
      URL.revokeObjectURL(lastDownload);
    }
    lastDownload = URL.createObjectURL(new Blob([replay], {type: "text/plain"}));
    download.href = lastDownload;
    // The page itself, without the query that set this run up (a script, a replay to fetch).
    const address = location.origin + location.pathname + "#" + link;
    section.querySelector("#replay-last-link-part").hidden = link === "";
    section.querySelector("#replay-last-link").value = link === "" ? "" : address;
    Module.orbeluneLastLink = link === "" ? "" : address;
    last.hidden = false;
  };
  section.querySelector("#replay-copy").addEventListener("click", () => {
    const field = section.querySelector("#replay-last-link");
    field.select();
    if (navigator.clipboard) {
      navigator.clipboard.writeText(field.value).catch(() => document.execCommand("copy"));
    } else {
      document.execCommand("copy");
    }
  });

  // The table as the game wrote it (docs/formats.md): SCORE STAGE HOW PLAYED REPLAY a line.
  function listTable() {
    const FS = Module.FS;
    const body = table.querySelector("tbody");
    body.textContent = "";
    let lines = [];
    try {
      lines = FS.readFile(kTable, {encoding: "utf8"}).split("\n");
    } catch (e) {
      // no table yet
    }
    if (lines[0] !== "orbelune scores 1") {
      lines = [];
    }
    let place = 0;
    for (const line of lines.slice(1)) {
      const f = line.trim().split(/\s+/);
      if (line.startsWith("#") || f.length !== 5) {
        continue;
      }
      const [score, stage, how, played, name] = f;
      const row = body.insertRow();
      for (const cell of [`${++place}.`, score, stage, kHowNames[how] || how, played.replace("T", " ")]) {
        row.insertCell().textContent = cell;
      }
      const links = row.insertCell();
      const play = document.createElement("a");
      play.href = "#";
      play.className = "replay-play";
      play.textContent = "play";
      play.addEventListener("click", (e) => {
        e.preventDefault();
        try {
          hand(FS.readFile(kReplays + name));
        } catch (err) {
          say(`The replay ${name} is no longer kept.`);
        }
      });
      const download = document.createElement("a");
      download.className = "replay-download";
      download.textContent = "download";
      download.download = name;
      download.href = "#";
      download.addEventListener("click", () => {
        try {
          download.href = URL.createObjectURL(new Blob([FS.readFile(kReplays + name)]));
        } catch (err) {
          say(`The replay ${name} is no longer kept.`);
        }
      });
      links.append(play, " · ", download);
    }
    table.hidden = place === 0;
  }

  // The game has kept a game, and stored it in IndexedDB as it let go of the table's lock (so
  // that two pages of the game keeping games at once take turns): the table listed again.
  Module.orbeluneGamesKept = () => {
    listTable();
    Module.orbeluneStored = (Module.orbeluneStored || 0) + 1;
  };

  // The kept games are read from IndexedDB before the game starts, and the game told where.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    const FS = Module.FS;
    ENV.XDG_STATE_HOME = kStateFolder;
    FS.mkdir(kStateFolder);
    FS.mount(FS.filesystems.IDBFS, {}, kStateFolder);
    addRunDependency("orbelune-kept-games");
    FS.syncfs(true, (err) => {
      if (err) {
        say("This browser keeps no games: " + err);
      }
      listTable();
      removeRunDependency("orbelune-kept-games");
    });
  });
})();
