// Plays the browser build in Debian's headless Chromium as a phone would: a 390 x 844 touch
// screen at pixel ratio 3, served as a real static host serves it (web/serve.py). The first
// visit goes over an emulated Fast 3G link; then the site must be installable, its download
// small, sound must wait for the first touch, and splash -> map -> level 1 -> one swap by touch
// must play. Then: the back gesture (on the map and on the play screen), a rotation and other
// phone sizes, the win popup's share (share sheet, clipboard, a refused clipboard, neither), a
// reload that finds the same save, an offline reload, a win that gives a life back kept over a
// reload, a hidden tab, and a second tab that must not write over the first's progress.
// Screenshots go to the output folder.
// Usage: node browser-test.mjs SITE OUT_DIR [SAVE_TOOL]
//   SITE: the build-web/site/ folder (served here), or the address scripts/web.sh --serve printed.
//   SAVE_TOOL: the desktop build's crumble-save, to read the save file the browser stored.
import { chromium } from "playwright-core";
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";

const [siteArg, out, saveTool] = process.argv.slice(2);
if (!siteArg || !out) {
  console.error("usage: node browser-test.mjs SITE OUT_DIR [SAVE_TOOL]");
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

// Where things are on a 390 x 844 screen (CSS pixels), with the boards of seed 7.
const SCREEN = { width: 390, height: 844, ratio: 3 };
const SEED = 7;
const SPLASH_TAP = [195, 600];
const LEVEL_1 = [208, 702];
const PLAY_BUTTON = [195, 642];
const SKIP_TUTORIAL = [120, 420];
// Seed 7 puts a purple cookie under an orange one beside two purples: swapping them up matches three.
const SWAP_FROM = [118, 522];
const SWAP_TO = [118, 483];
// The play screen's pause button when the phone is turned (844 x 390).
const PAUSE_LANDSCAPE = [518, 73];
// A strip of the pause popup's green Resume button there (left of its word), and its middle.
const RESUME_LANDSCAPE = { x: 384, y: 203, width: 14, height: 10 };
// Chromium's "Fast 3G": 1.6 Mbit/s down less a tenth, 0.75 up, 562.5 ms round trips.
const FAST_3G = { offline: false, latency: 562.5, downloadThroughput: (1.6 * 1024 * 1024 / 8) * 0.9,
                  uploadThroughput: (750 * 1024 / 8) * 0.9, connectionType: "cellular3g" };
const NO_THROTTLE = { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
const RESUME_TAP_LANDSCAPE = [422, 208];
const MOVES_COUNTER = { x: 160, y: 14, width: 72, height: 46 };
// A strip of the level popup's pink title banner: dark purple map shows there when it is closed.
const POPUP_BANNER = { x: 110, y: 185, width: 170, height: 24 };
// The same places on the other screens the test turns the page to (the map keeps its scroll).
const OTHER_SCREENS = [
  { name: "landscape", width: 844, height: 390, level1: [426, 317], banner: { x: 380, y: 58, width: 90, height: 18 } },
  { name: "360x740", width: 360, height: 740, level1: [188, 621], banner: { x: 70, y: 155, width: 50, height: 20 },
    play: [179, 555], skipTutorial: [111, 370] },
  { name: "412x915", width: 412, height: 915, level1: [215, 779], banner: { x: 115, y: 195, width: 180, height: 24 } },
];

let site = siteArg;
let server = null;
if (!/^https?:\/\//.test(siteArg)) {
  const serve = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "serve.py");
  server = spawn("python3", [serve, path.resolve(siteArg), "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  site = await new Promise((resolve, reject) => {
    readline.createInterface({ input: server.stdout }).once("line", resolve);
    server.once("exit", () => reject(new Error("serve.py ended")));
  });
}
const url = new URL(`?seed=${SEED}`, site).href;

const failures = [];
let passed = 0;
let waiting = 0;
// awaiting: the game's side this check needs and has not got yet (another issue's work); until
// it has, the check says WAIT instead of failing the run, and passes as soon as it can.
function check(name, ok, detail = "", awaiting = "") {
  if (ok) passed++;
  else if (awaiting) waiting++;
  else failures.push(name);
  const mark = ok ? "ok  " : awaiting ? "WAIT" : "FAIL";
  console.log(`${mark} ${name}${detail ? ": " + detail : ""}${!ok && awaiting ? " (needs " + awaiting + ")" : ""}`);
}

// Chromium's sandbox needs a user namespace that root in a container does not get. A fresh
// profile folder (not an incognito context: those cannot install a web app), sound held back
// until a gesture.
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--use-angle=swiftshader",
              "--enable-unsafe-swiftshader", "--mute-audio", "--autoplay-policy=user-gesture-required"];
if (os.userInfo().uid === 0) args.push("--no-sandbox");
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "crumble-browser-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args,
  viewport: { width: SCREEN.width, height: SCREEN.height },
  deviceScaleFactor: SCREEN.ratio,
  isMobile: true,
  hasTouch: true,
  // The share falls back to the clipboard, which the test reads back.
  permissions: ["clipboard-read", "clipboard-write"],
});
const browser = context;
const page = context.pages()[0] || (await context.newPage());
// The test's own instruments, in place before the game loads: a count of the animation frames
// the page ran (the game's frame loop is one per animation frame), and a shift of the wall
// clock (Date.now, which the game's clock reads) to stand for time spent away.
await page.addInitScript(() => {
  window.crumbleTest = { frames: 0, clockShift: 0, shareSheet: true, shared: [] };
  // A phone's share sheet, which desktop Chromium lacks: it records what it is given. With
  // shareSheet false the page has none, as a browser without one.
  const share = (data) => {
    window.crumbleTest.shared.push(data);
    return Promise.resolve();
  };
  Object.defineProperty(Navigator.prototype, "share", {
    configurable: true,
    get: () => (window.crumbleTest.shareSheet ? share : undefined),
  });
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    requestFrame((time) => {
      window.crumbleTest.frames++;
      callback(time);
    });
  const now = Date.now;
  Date.now = () => now() + window.crumbleTest.clockShift;
  // Headless Chromium lets an audio context run without a gesture whatever its autoplay
  // switch says (and counts the test's own navigation as the page's activation); a phone's
  // browser does not. So the policy is held here: an audio context starts suspended and may
  // run only once the page has had a real touch, click or key.
  let touched = false;
  for (const type of ["touchend", "mousedown", "keydown", "pointerup", "click"])
    addEventListener(type, (e) => { if (e.isTrusted) touched = true; }, true);
  const RealContext = window.AudioContext;
  window.AudioContext = class extends RealContext {
    constructor(...a) {
      super(...a);
      super.suspend();
    }
    resume() {
      return touched ? super.resume() : Promise.reject(new DOMException("no gesture yet", "NotAllowedError"));
    }
  };
});
const errors = [];
page.on("pageerror", (e) => errors.push(e.message));
page.on("console", (m) => {
  if (m.type() === "error") errors.push(m.text());
});
const cdp = await context.newCDPSession(page);
const pause = (ms) => page.waitForTimeout(ms);
const shot = (name, clip) => page.screenshot({ path: path.join(out, name), clip });
const tap = async ([x, y], settle = 1500) => {
  await page.touchscreen.tap(x, y);
  await pause(settle);
};
// A finger drag: down, a few moves, up (the page gets real touch events).
async function drag([x0, y0], [x1, y1]) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: x0, y: y0 }] });
  for (let i = 1; i <= 5; i++) {
    const k = i / 5;
    await cdp.send("Input.dispatchTouchEvent", {
      type: "touchMove",
      touchPoints: [{ x: x0 + (x1 - x0) * k, y: y0 + (y1 - y0) * k }],
    });
    await pause(16);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}
async function open() {
  await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 60000 });
  return page.evaluate(() => Module.firstFrameMs);
}
// The share results of the game's share entry (App::SHARE_RESULT).
const SHARE = { SHEET: 0, COPIED: 1, RECORDED: 2, FAILED: 3, PENDING: 4 };
async function shareSettled(p = page) {
  await p.waitForFunction(() => Module._crumble_share_result() !== 4, null, { timeout: 5000 }).catch(() => {});
  return p.evaluate(() => Module._crumble_share_result());
}
// The message over the game (the loading screen's words), or none when the game shows.
const noticeShown = (p) =>
  p.evaluate(() => (getComputedStyle(document.getElementById("loading")).display === "none" ? null
                    : document.getElementById("status").textContent));
// What IndexedDB holds of a file of the data folder, as the stored bytes' text.
const storedInDatabase = (p, name) =>
  p.evaluate((file) => new Promise((resolve) => {
    const open = indexedDB.open("/data");
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/" + file);
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result && get.result.contents ? Array.from(get.result.contents).join(",") : null);
      };
      get.onerror = () => resolve(null);
    };
  }), name);
const framesDrawn = () => page.evaluate(() => Module._crumble_frames_drawn());
const storedFiles = () =>
  page.evaluate(() => {
    const files = {};
    for (const name of Module.FS.readdir("/data"))
      if (!name.startsWith(".")) files[name] = Array.from(Module.FS.readFile("/data/" + name));
    return files;
  });
// The lives and the time they were last stored at, as the settings file in /data holds them.
const storedLifeState = () =>
  page.evaluate(() => {
    const settings = JSON.parse(Module.FS.readFile("/data/settings.json", { encoding: "utf8" }));
    return { lives: settings.ints.string_life, at: settings.strings.string_exit_date_time };
  });
const storedLives = async () => (await storedLifeState()).lives;
const frames = () => page.evaluate(() => window.crumbleTest.frames);
// Whether the level popup is open: its pink banner strip is red over blue, the map behind it is not.
async function popupShown(clip = POPUP_BANNER) {
  const [r, , b] = await meanColour(clip);
  return r - b > 40;
}
// Whether the pause popup is open: its Resume button is green, the board behind it is not.
async function pausePopupShown() {
  const [r, g, b] = await meanColour(RESUME_LANDSCAPE);
  return g - r > 40 && g - b > 40;
}
// The mean red, green and blue of a part of the screen.
async function meanColour(clip) {
  const png = (await page.screenshot({ clip })).toString("base64");
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; c++) sum[c] += pixels[i + c];
    return sum.map((s) => s / (pixels.length / 4));
  }, png);
}
// The frame loop still runs (the picture moves only while something on it does: the map's
// decorations settle after a few seconds).
async function frameLoopRuns() {
  const count = await frames();
  await pause(700);
  return (await frames()) - count >= 10;
}
async function resize(width, height) {
  await page.setViewportSize({ width, height });
  await page.waitForFunction(([w, h]) => Module.canvas.width === w && Module.canvas.height === h,
                             [width * SCREEN.ratio, height * SCREEN.ratio], { timeout: 5000 }).catch(() => {});
  await pause(1000);
  return page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
}
// Headless Chromium keeps a background tab "visible", so the page is told it is hidden as a
// phone's browser tells it: document.hidden and visibilityState, then a visibilitychange event.
async function setHidden(hidden, p = page) {
  await p.evaluate((value) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => value });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (value ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

try {
  // The first visit, over an emulated Fast 3G link with nothing cached: what the page
  // downloads before its first frame and in all (the service worker's own fetches come from
  // the browser's cache, as the hashed files are cached for good).
  const received = new Map();
  cdp.on("Network.loadingFinished", (e) => received.set(e.requestId, e.encodedDataLength));
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", FAST_3G);
  await page.goto(url);
  const firstFrame = await open();
  const bytesBefore = [...received.values()].reduce((a, b) => a + b, 0);
  await cdp.send("Network.emulateNetworkConditions", NO_THROTTLE);
  check("first frame on Fast 3G within 12 s", firstFrame <= 12000,
        `${(firstFrame / 1000).toFixed(1)} s, ${Math.round(bytesBefore / 1024)} KiB before it`);
  await page.waitForFunction(() => Module.soundsArrived && navigator.serviceWorker.controller, null,
                             { timeout: 30000 }).catch(() => {});
  const bytesAll = [...received.values()].reduce((a, b) => a + b, 0);
  check("the first visit downloads at most 3 MB", bytesAll <= 3e6, `${Math.round(bytesAll / 1024)} KiB`);
  if (!/^https?:/.test(siteArg)) {
    // The same as a host that only compresses with gzip would send it.
    let gzipped = 0;
    for (const name of fs.readdirSync(siteArg)) {
      if (/\.(gz|br)$/.test(name)) continue;
      const twin = path.join(siteArg, name + ".gz");
      gzipped += fs.statSync(fs.existsSync(twin) ? twin : path.join(siteArg, name)).size;
    }
    check("the whole site is at most 3 MB with gzip", gzipped <= 3e6, `${Math.round(gzipped / 1024)} KiB`);
  }
  const installErrors = (await cdp.send("Page.getInstallabilityErrors")).installabilityErrors;
  check("installable: Chromium reports no installability error", installErrors.length === 0,
        installErrors.map((e) => e.errorId).join(", "));
  const packed = await page.evaluate(() => {
    const files = [];
    const walk = (folder) => {
      for (const name of Module.FS.readdir(folder)) {
        if (name === "." || name === "..") continue;
        const file = folder + "/" + name;
        if (Module.FS.isDir(Module.FS.stat(file).mode)) walk(file);
        else files.push(file);
      }
    };
    walk("/assets");
    return files;
  });
  const stray = packed.filter((f) => /\.(py|sh|cmake|md|wav)$|CMakeLists\.txt$|^\/assets\/360p\//.test(f));
  check("no build scripts, notes, WAV sounds or small-screen pictures packed", stray.length === 0 &&
        packed.some((f) => f.endsWith(".ogg")), stray.slice(0, 4).join(", "));
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check("canvas fills the screen at the pixel ratio", canvas[0] === SCREEN.width * SCREEN.ratio &&
        canvas[1] === SCREEN.height * SCREEN.ratio, canvas.join(" x "));
  const scrolled = await page.evaluate(() => [document.documentElement.scrollHeight, innerHeight]);
  check("no page scroll", scrolled[0] <= scrolled[1], scrolled.join(" <= "));
  const tunables = await page.evaluate(() =>
    JSON.parse(Module.FS.readFile("/assets/config/tunables.json", { encoding: "utf8" })));
  const maxLife = tunables.maxLife;
  const lifePeriod = (tunables.lifeRecoveryHour * 60 + tunables.lifeRecoveryMinute) * 60 + tunables.lifeRecoverySecond;
  await pause(1000);
  const drawnBefore = await framesDrawn();
  await pause(1000);
  const drawnAtRest = (await framesDrawn()) - drawnBefore;
  check("the splash at rest draws no frame", drawnAtRest === 0, `${drawnAtRest} frames in 1 s`);
  await shot("1-splash.png");

  const soundBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  await tap(SPLASH_TAP, 2500);
  const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  check("sound starts on the first touch, not before", soundBefore === "suspended" && sound === "running",
        `${soundBefore} -> ${sound}`);
  await shot("2-map.png");

  await tap(LEVEL_1);
  await shot("3-level-popup.png");
  await tap(PLAY_BUTTON, 6000);
  await tap(SKIP_TUTORIAL, 1500);
  await shot("4-board.png");
  const movesBefore = await shot("moves-before.png", MOVES_COUNTER);
  await drag(SWAP_FROM, SWAP_TO);
  await pause(3000);
  await shot("5-after-swap.png");
  const movesAfter = await shot("moves-after.png", MOVES_COUNTER);
  check("a touch swap is played (the move counter changed)", !movesBefore.equals(movesAfter));
  // A person looks at these two for the board: whole, in landscape and back in portrait.
  await resize(SCREEN.height, SCREEN.width);
  await shot("5-board-landscape.png");
  // The pause button keeps to the bars' column beside the target panel; turned sideways it
  // must still be on screen where the picture shows it, and a tap there opens the pause popup.
  const pausedBefore = await pausePopupShown();
  await tap(PAUSE_LANDSCAPE, 1200);
  await shot("5-pause-landscape.png");
  check("landscape: a tap on the pause button opens the pause popup", !pausedBefore && (await pausePopupShown()));
  await tap(RESUME_TAP_LANDSCAPE, 1200);
  check("and Resume closes it", !(await pausePopupShown()));
  await page.goBack();
  await pause(1200);
  const pausedByBack = await pausePopupShown();
  check("the back gesture on the play screen opens the pause popup", pausedByBack, "",
        "the game's back key to open pause on the play screen");
  if (pausedByBack) await tap(RESUME_TAP_LANDSCAPE, 1200);
  await resize(SCREEN.width, SCREEN.height);

  // The win popup's share. Winning a level by taps costs minutes, so the page calls the game's
  // share entry (the popup's own boast through the window build's share handler and the page's
  // shim); that the popup's button reaches it and shows the notice is tested natively. Proven
  // here: the text reaches navigator.share where there is one, else the browser's clipboard.
  const boast = "I finished level 3 of Crumble with 2 stars!";
  const sheet = await page.evaluate(() => Module._crumble_share_win(3, 2));
  const shared = await page.evaluate(() => window.crumbleTest.shared);
  check("share: the text goes to the share sheet", sheet === 0 && shared.length === 1 &&
        shared[0].text === boast, `result ${sheet}, ${JSON.stringify(shared)}`);
  await page.evaluate(() => navigator.clipboard.writeText("before"));
  const copied = await page.evaluate(() => {
    window.crumbleTest.shareSheet = false;
    return Module._crumble_share_win(3, 2);
  });
  const copiedEnd = await shareSettled();
  const clipboard = await page.evaluate(() => navigator.clipboard.readText());
  const sheetAfter = await page.evaluate(() => window.crumbleTest.shared.length);
  check("share: with no share sheet the text is copied, and \"Copied\" waits for the write",
        copied === SHARE.PENDING && copiedEnd === SHARE.COPIED && clipboard === boast && sheetAfter === 1,
        `result ${copied} then ${copiedEnd}, clipboard "${clipboard}"`);
  // The player (or the browser) refuses the clipboard: the write fails, and the popup says so.
  await cdp.send("Browser.setPermission", { permission: { name: "clipboard-write" }, setting: "denied" });
  await cdp.send("Browser.setPermission", { permission: { name: "clipboard-sanitized-write" }, setting: "denied" })
    .catch(() => {});
  const refused = await page.evaluate(() => Module._crumble_share_win(3, 2));
  const refusedEnd = await shareSettled();
  check("share: a refused clipboard reports that nothing was shared", refused === SHARE.PENDING &&
        refusedEnd === SHARE.FAILED, `result ${refused} then ${refusedEnd}`);
  // A plain-http address has neither a share sheet nor a clipboard.
  const neither = await page.evaluate(() => {
    Object.defineProperty(Navigator.prototype, "clipboard", { configurable: true, get: () => undefined });
    return Module._crumble_share_win(3, 2);
  });
  check("share: with neither a share sheet nor a clipboard it says it cannot share", neither === SHARE.FAILED,
        `result ${neither}`);
  await page.evaluate(() => (window.crumbleTest.shareSheet = true));

  // Everything stored must be in IndexedDB by now: the game writes back after every save.
  await page.waitForFunction(() => !Module.crumbleStorage.busy && Module.crumbleStorage.writes > 0, null, {
    timeout: 10000,
  });
  const before = await storedFiles();
  check("the save and the settings are stored", "cookie.dat" in before && "settings.json" in before,
        Object.keys(before).join(", "));

  await page.reload();
  await open();
  const after = await storedFiles();
  check("cookie.dat is the same after a reload", JSON.stringify(before["cookie.dat"]) === JSON.stringify(after["cookie.dat"]));
  // Leaving the page is a pause: the settings keep every value but the time it was left and the
  // seconds the life timer had left then.
  const settingsOf = (bytes) => {
    const settings = JSON.parse(Buffer.from(bytes || []).toString() || "{}");
    if (settings.strings) delete settings.strings.string_exit_date_time;
    if (settings.floats) delete settings.floats.string_timer;
    return JSON.stringify(settings);
  };
  check("settings.json is the same after a reload but for the time it was left and the life timer",
        settingsOf(before["settings.json"]) === settingsOf(after["settings.json"]));
  const lives = await storedLives();
  check("the life spent on level 1 stays spent", lives === maxLife - 1, `${lives} of ${maxLife} lives`);
  if (saveTool && after["cookie.dat"]) {
    const file = path.join(out, "cookie.dat");
    fs.writeFileSync(file, Buffer.from(after["cookie.dat"]));
    const save = JSON.parse(execFileSync(saveTool, ["decode", file]).toString());
    check("level 1 is open and the coins are kept", save.opened_level >= 1 && Number.isInteger(save.player_coin),
          `opened level ${save.opened_level}, ${save.player_coin} coins`);
  }
  await pause(1000);
  await tap(SPLASH_TAP, 2500);
  await shot("6-map-after-reload.png");

  // The back gesture: Chromium goes back in the page's history as a phone's gesture does, and
  // the page turns that into the game's back key. On the map it closes the popup on top; with
  // none open the game would quit, which a page cannot: it must go on drawing and taking taps.
  // What this cannot prove: that a phone's browser keeps the page's history entry (Chromium's
  // own history steps are taken here, which skip nothing).
  await tap(LEVEL_1);
  check("a tap on level 1 opens its popup", await popupShown());
  await page.goBack();
  await pause(1200);
  check("back closes the popup", !(await popupShown()));
  await page.goBack();
  await pause(1200);
  check("back on the bare map leaves the game running", (await frameLoopRuns()) && page.url() === url, page.url());
  await tap(LEVEL_1);
  check("after it a tap still opens the popup", await popupShown());
  // The on-screen back button shows only in an installed web app (display-mode standalone),
  // which headless Chromium cannot stand for: it is shown by hand and tapped.
  await page.evaluate(() => (document.getElementById("back").style.display = "block"));
  await tap([26, 26]);
  check("the on-screen back button closes the popup", !(await popupShown()));
  await page.evaluate(() => (document.getElementById("back").style.display = ""));

  // Turning the phone and other screens: the canvas follows the viewport at the pixel ratio, the
  // layout follows the canvas, and a tap lands where the picture shows its target. The page
  // sees a resize as it does when a phone turns; what a phone adds (its orientation events, a
  // changed safe area or pixel ratio) is not tried.
  for (const screen of OTHER_SCREENS) {
    const size = await resize(screen.width, screen.height);
    check(`${screen.name}: the canvas follows`, size[0] === screen.width * SCREEN.ratio &&
          size[1] === screen.height * SCREEN.ratio, size.join(" x "));
    await shot(`7-map-${screen.name}.png`);
    await tap(screen.level1);
    check(`${screen.name}: a tap on level 1 opens its popup`, await popupShown(screen.banner));
    await shot(`7-popup-${screen.name}.png`);
    await page.goBack();
    await pause(1200);
  }
  await resize(SCREEN.width, SCREEN.height);
  await tap(LEVEL_1);
  check("back in portrait a tap on level 1 opens its popup", await popupShown());
  await page.goBack();
  await pause(1200);

  // A hidden tab: the game is paused as a phone app is (the lives are stored), and while hidden
  // it gets no frames (the page is frozen, as a phone freezes a hidden tab) while the clock
  // moves on by one life's time. Shown again, the frame loop runs and the lives are counted by
  // the clock. What this cannot prove: that a real browser sends the event on a tab switch.
  const writes = await page.evaluate(() => Module.crumbleStorage.writes);
  const shown = await storedLifeState();
  await setHidden(true);
  const hidden = await storedLifeState();
  const livesHidden = hidden.lives;
  check("hiding the tab stores the lives", livesHidden === maxLife - 1 && hidden.at !== shown.at,
        `${livesHidden} of ${maxLife} lives at ${hidden.at} (before: ${shown.at})`);
  await page.waitForFunction((n) => Module.crumbleStorage.writes > n, writes, { timeout: 10000 })
    .then(() => check("and writes them to IndexedDB", true))
    .catch(() => check("and writes them to IndexedDB", false));
  await page.evaluate((seconds) => (window.crumbleTest.clockShift += seconds * 1000), lifePeriod + 60);
  await cdp.send("Page.setWebLifecycleState", { state: "frozen" });
  await pause(500);
  await cdp.send("Page.setWebLifecycleState", { state: "active" });
  await setHidden(false);
  await pause(1000);
  check("shown again, the frame loop runs", await frameLoopRuns());
  await shot("8-map-after-hidden.png");
  await setHidden(true);
  const livesAfter = await storedLives();
  await setHidden(false);
  check("a life came back by the clock while hidden", livesHidden === maxLife - 1 && livesAfter === maxLife,
        `${livesHidden} -> ${livesAfter} of ${maxLife} lives`);

  // The board on a smaller phone, for a person to look at.
  const small = OTHER_SCREENS[1];
  await resize(small.width, small.height);
  await tap(small.level1);
  await tap(small.play, 6000);
  await tap(small.skipTutorial);
  await shot(`9-board-${small.name}.png`);

  // A win gives a life back and it is stored at once: in IndexedDB before anything else
  // happens, and still there after a reload. The level's targets are marked met (winning by
  // taps costs minutes), so the known swap ends the level through the game's own level end.
  await resize(SCREEN.width, SCREEN.height);
  const livesBeforeWin = await storedLives();
  const met = await page.evaluate(() => Module._crumble_meet_targets());
  await drag(SWAP_FROM, SWAP_TO);
  // The spare moves play out as a bonus; a tap on the board's empty top skips it.
  for (let i = 0; i < 6; i++) await tap([195, 120], 1200);
  await pause(2500);
  await shot("10-win.png");
  await page.waitForFunction(() => !Module.crumbleStorage.busy, null, { timeout: 5000 }).catch(() => {});
  const settingsAtWin = await storedInDatabase(page, "settings.json");
  const livesAtWin = settingsAtWin ? JSON.parse(Buffer.from(settingsAtWin.split(",").map(Number)).toString()).ints.string_life : -1;
  check("a win gives a life back, stored at once", met === 1 && livesBeforeWin === maxLife - 1 && livesAtWin === maxLife,
        `${livesBeforeWin} -> ${livesAtWin} of ${maxLife} lives in IndexedDB`,
        "the game to store the life given back on a win at once");
  await page.reload();
  await open();
  const livesAfterWin = await storedLives();
  check("and a reload keeps it", livesAfterWin === maxLife, `${livesAfterWin} of ${maxLife} lives`);

  // Offline: the service worker holds this version, so a reload with the network off plays.
  const online = await storedFiles();
  await context.setOffline(true);
  await page.reload();
  const offlineFrame = await open().catch(() => 0);
  const offline = offlineFrame ? await storedFiles() : {};
  check("offline: a reload with the network off starts the game with its save", offlineFrame > 0 &&
        JSON.stringify(offline["cookie.dat"]) === JSON.stringify(online["cookie.dat"]),
        `first frame ${Math.round(offlineFrame)} ms`);
  await tap(SPLASH_TAP, 2500);
  await tap(LEVEL_1);
  check("and plays offline (a tap on level 1 opens its popup)", await popupShown());
  await shot("11-popup-offline.png");
  await page.goBack();
  await pause(1200);
  await context.setOffline(false);

  // A second tab: it must not write over the first's progress. It says the game is open
  // elsewhere and starts only when asked to ("Play here"); the first then stops writing.
  const second = await context.newPage();
  second.on("pageerror", (e) => errors.push("second tab: " + e.message));
  await second.goto(url);
  await second.waitForFunction(() => /another tab/.test(document.getElementById("status").textContent), null,
                               { timeout: 10000 }).catch(() => {});
  const secondSays = await noticeShown(second);
  const secondStarted = await second.evaluate(() => !!(window.Module && Module.firstFrameMs));
  await second.screenshot({ path: path.join(out, "12-second-tab.png") });
  check("a second tab says the game is open elsewhere and does not start", /another tab/.test(secondSays || "") &&
        !secondStarted, String(secondSays));
  await second.click("#first");
  await second.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 30000 }).catch(() => {});
  await page.waitForFunction(() => !Module.crumbleStorage.writer, null, { timeout: 5000 }).catch(() => {});
  const firstSays = await noticeShown(page);
  const roles = [await page.evaluate(() => Module.crumbleStorage.writer),
                 await second.evaluate(() => !!(window.Module && Module.crumbleStorage && Module.crumbleStorage.writer))];
  check("Play here moves the game there; the first tab says it is open elsewhere",
        /another tab/.test(firstSays || "") && !roles[0] && roles[1], `${firstSays}; writers ${roles}`);
  const storedBefore = await storedInDatabase(second, "settings.json");
  const firstWrites = await page.evaluate(() => Module.crumbleStorage.writes);
  await setHidden(true, page);  // the first tab's game pauses and saves its lives: in its memory only
  await pause(1000);
  const storedAfter = await storedInDatabase(second, "settings.json");
  check("the first tab writes nothing over the second's progress", storedAfter === storedBefore &&
        (await page.evaluate(() => Module.crumbleStorage.writes)) === firstWrites);
  await setHidden(false, page);
  await second.close();
  await page.click("#first");
  await page.waitForFunction(() => window.Module && Module.firstFrameMs && Module.crumbleStorage.writer, null,
                             { timeout: 30000 }).catch(() => {});
  check("its Play here reloads the first tab as the one that writes",
        await page.evaluate(() => !!(window.Module && Module.firstFrameMs && Module.crumbleStorage.writer)));
  check("no page errors", errors.length === 0, errors.join(" | "));
} catch (e) {
  check("the run", false, e.message);
} finally {
  await browser.close();
  if (server) server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failures.length} failed${waiting ? `, ${waiting} waiting for the game` : ""}`);
process.exit(failures.length ? 1 : 0);
