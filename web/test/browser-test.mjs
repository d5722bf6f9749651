// Plays the browser build in Debian's headless Chromium as a phone would: a 390 x 844 touch
// screen at pixel ratio 3. Splash -> map -> level 1 -> one swap by touch, then a reload must
// find the same save (level open, coins, lives); then the back gesture, a rotation and other
// phone sizes, a hidden tab, and the win popup's share (share sheet and clipboard). Screenshots
// go to the output folder.
// Usage: node browser-test.mjs SITE OUT_DIR [SAVE_TOOL]
//   SITE: the build-web/ folder (served here), or the address scripts/web.sh --serve printed.
//   SAVE_TOOL: the desktop build's crumble-save, to read the save file the browser stored.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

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
// A strip of the pause popup's green Resume button there.
const RESUME_LANDSCAPE = { x: 395, y: 202, width: 54, height: 12 };
const MOVES_COUNTER = { x: 160, y: 14, width: 72, height: 46 };
// A strip of the level popup's pink title banner: dark purple map shows there when it is closed.
const POPUP_BANNER = { x: 110, y: 185, width: 170, height: 24 };
// The same places on the other screens the test turns the page to (the map keeps its scroll).
const OTHER_SCREENS = [
  { name: "landscape", width: 844, height: 390, level1: [426, 317], banner: { x: 380, y: 58, width: 90, height: 18 } },
  { name: "360x740", width: 360, height: 740, level1: [188, 621], banner: { x: 100, y: 170, width: 160, height: 20 },
    play: [179, 555], skipTutorial: [111, 370] },
  { name: "412x915", width: 412, height: 915, level1: [215, 779], banner: { x: 115, y: 195, width: 180, height: 24 } },
];

let site = siteArg;
let server = null;
if (!/^https?:\/\//.test(siteArg)) {
  const root = path.resolve(siteArg);
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
  server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const file = path.join(root, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  site = `http://127.0.0.1:${server.address().port}/`;
}
const url = new URL(`?seed=${SEED}`, site).href;

const failures = [];
let passed = 0;
function check(name, ok, detail = "") {
  if (ok) passed++;
  else failures.push(name);
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

// Chromium's sandbox needs a user namespace that root in a container does not get.
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"];
if (os.userInfo().uid === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args });
const context = await browser.newContext({
  viewport: { width: SCREEN.width, height: SCREEN.height },
  deviceScaleFactor: SCREEN.ratio,
  isMobile: true,
  hasTouch: true,
  // The share falls back to the clipboard, which the test reads back.
  permissions: ["clipboard-read", "clipboard-write"],
});
const page = await context.newPage();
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
// The frame loop still runs and the picture still moves (the map's decorations are animated).
async function animates() {
  const count = await frames();
  const a = await page.screenshot();
  await pause(700);
  const b = await page.screenshot();
  return (await frames()) - count >= 10 && !a.equals(b);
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
async function setHidden(hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => value });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (value ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

try {
  await page.goto(url);
  const firstFrame = await open();
  check("first frame drawn", firstFrame > 0, `${Math.round(firstFrame)} ms after the page started`);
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
  await shot("1-splash.png");

  await tap(SPLASH_TAP, 2500);
  const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  check("sound starts on the first touch", sound === "running", String(sound));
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
  await tap([RESUME_LANDSCAPE.x + 27, RESUME_LANDSCAPE.y + 6], 1200);
  check("and Resume closes it", !(await pausePopupShown()));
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
  await pause(300);  // the clipboard write is a promise the page settles
  const clipboard = await page.evaluate(() => navigator.clipboard.readText());
  const sheetAfter = await page.evaluate(() => window.crumbleTest.shared.length);
  check("share: with no share sheet the text is copied", copied === 1 && clipboard === boast && sheetAfter === 1,
        `result ${copied}, clipboard "${clipboard}"`);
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
  for (const name of ["cookie.dat", "settings.json"])
    check(`${name} is the same after a reload`, JSON.stringify(before[name]) === JSON.stringify(after[name]));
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
  check("back on the bare map leaves the game running", (await animates()) && page.url() === url, page.url());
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
  check("shown again, the frame loop runs", await animates());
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
  check("no page errors", errors.length === 0, errors.join(" | "));
} catch (e) {
  check("the run", false, e.message);
} finally {
  await browser.close();
  if (server) server.close();
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
