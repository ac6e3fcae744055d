// The page's offline copy. The build (cmake/WebOffline.cmake) writes in its digest and every
// file's SHA-256, so a new build is a new worker with a cache of its own, and a file whose bytes
// are not the ones listed (a host half-way through an upload) is never kept.
const kBuild = "@ORBELUNE_BUILD@";
const kFiles = {
@ORBELUNE_FILES@
};
const kCache = "orbelune-" + kBuild;
const kScope = new URL("./", self.location).pathname;

function Hex(buffer) {
  return [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, "0")).join("");
}

// Every file of this build, each checked against its digest, or none: a failed install leaves
// the last complete build in charge.
async function KeepBuild() {
  const cache = await caches.open(kCache);
  try {
    for (const [name, digest] of Object.entries(kFiles)) {
      const response = await fetch(name, {cache: "no-cache"});
      if (!response.ok) {
        throw new Error(`${name}: ${response.status}`);
      }
      const bytes = await response.clone().arrayBuffer();
      if (Hex(await crypto.subtle.digest("SHA-256", bytes)) !== digest) {
        throw new Error(`${name} is not the file of build ${kBuild}`);
      }
      await cache.put(name, response);
    }
  } catch (e) {
    await caches.delete(kCache);
    throw e;
  }
}

self.addEventListener("install", (event) => event.waitUntil(KeepBuild()));

// The caches of older builds go once this one is in charge.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
      keys.filter((k) => k.startsWith("orbelune-") && k !== kCache).map((k) => caches.delete(k)))));
});

// A page that has loaded all it needs asks the new build to take over; with other pages of the
// old build still open, it waits for them to close, as they may still be loading its files.
self.addEventListener("message", (event) => {
  if (event.data !== "take over") {
    return;
  }
  event.waitUntil(self.clients.matchAll({type: "window", includeUncontrolled: true}).then((pages) => {
    if (pages.length <= 1) {
      return self.skipWaiting();
    }
  }));
});

// The page's files come from this build's cache (the page's query string is not part of the
// file's name); anything else goes to the network as usual.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin ||
      !url.pathname.startsWith(kScope)) {
    return;
  }
  const name = decodeURIComponent(url.pathname.slice(kScope.length));
  if (!Object.hasOwn(kFiles, name)) {
    return;
  }
  event.respondWith(caches.open(kCache)
                        .then((cache) => cache.match(name))
                        .then((kept) => kept || fetch(event.request)));
});
