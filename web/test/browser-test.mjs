// Plays the browser build in Debian's headless Chromium as a phone would: a 390 x 844 touch
// screen at pixel ratio 3. Splash -> map -> level 1 -> one swap by touch, then a reload must
// find the same save (level open, coins, lives). Screenshots go to the output folder.
// Usage: node browser-test.mjs SITE_DIR OUT_DIR [SAVE_TOOL]
//   SAVE_TOOL: the desktop build's crumble-save, to read the save file the browser stored.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

const [siteArg, out, saveTool] = process.argv.slice(2);
if (!siteArg || !out) {
  console.error("usage: node browser-test.mjs SITE_DIR OUT_DIR [SAVE_TOOL]");
  process.exit(2);
}
const site = path.resolve(siteArg);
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
const MOVES_COUNTER = { x: 160, y: 14, width: 72, height: 46 };

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  const file = path.join(site, path.normalize(name === "/" ? "/index.html" : name));
  if (!file.startsWith(site + path.sep)) {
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
const url = `http://127.0.0.1:${server.address().port}/?seed=${SEED}`;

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
});
const page = await context.newPage();
const errors = [];
page.on("pageerror", (e) => errors.push(e.message));
page.on("console", (m) => {
  if (m.type() === "error") errors.push(m.text());
});
const touch = await context.newCDPSession(page);
const pause = (ms) => page.waitForTimeout(ms);
const shot = (name, clip) => page.screenshot({ path: path.join(out, name), clip });
const tap = async ([x, y], settle = 1500) => {
  await page.touchscreen.tap(x, y);
  await pause(settle);
};
// A finger drag: down, a few moves, up (the page gets real touch events).
async function drag([x0, y0], [x1, y1]) {
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: x0, y: y0 }] });
  for (let i = 1; i <= 5; i++) {
    const k = i / 5;
    await touch.send("Input.dispatchTouchEvent", {
      type: "touchMove",
      touchPoints: [{ x: x0 + (x1 - x0) * k, y: y0 + (y1 - y0) * k }],
    });
    await pause(16);
  }
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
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

try {
  await page.goto(url);
  const firstFrame = await open();
  check("first frame drawn", firstFrame > 0, `${Math.round(firstFrame)} ms after the page started`);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check("canvas fills the screen at the pixel ratio", canvas[0] === SCREEN.width * SCREEN.ratio &&
        canvas[1] === SCREEN.height * SCREEN.ratio, canvas.join(" x "));
  const scrolled = await page.evaluate(() => [document.documentElement.scrollHeight, innerHeight]);
  check("no page scroll", scrolled[0] <= scrolled[1], scrolled.join(" <= "));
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
  const settings = JSON.parse(Buffer.from(after["settings.json"] || []).toString() || "{}");
  const lives = settings.ints && settings.ints.string_life;
  check("the lives are kept", Number.isInteger(lives), `${lives} lives`);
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
  check("no page errors", errors.length === 0, errors.join(" | "));
} catch (e) {
  check("the run", false, e.message);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
