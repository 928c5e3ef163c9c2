// Plays the browser build on a phone: Debian's Chromium, driven by Playwright, with a 390x844
// viewport at three device pixels per CSS pixel and a touch screen. It checks that the canvas
// renders, that sound waits for the first touch, starts the run with a touch and steers with a
// touch drag (the game sees each finger with its phase where it is), taps the settings button and
// the sound switch and finds the switch stored, pauses the hidden page,
// reloads and checks that the stored level index and the fetched remote configuration survived,
// plays offline from the service worker's cache, turns the phone sideways, and saves screenshots
// and the frame rate measured once the render quality has settled (reported beside the figure
// before the canvas followed the frame budget, not judged); no request may go unanswered and
// sound never starts too early.
//   node tests/web/browser-test.mjs --site build-web --out build-web/test --node-modules DIR
// playwright-core comes from DIR (tests/web/run.sh installs it there from npm); the chromium on
// PATH is used, or the one GORVANE_CHROMIUM names. Playwright never downloads a browser of its own.
import { createRequire } from "node:module";
import { accessSync, constants, mkdirSync, mkdtempSync, realpathSync, rmSync, writeFileSync } from "node:fs";
import { delimiter, join, resolve } from "node:path";
import { tmpdir } from "node:os";
import { startServer } from "../../tools/web/serve.mjs";

function option(name, fallback) {
  const index = process.argv.indexOf(name);
  return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}

const require = createRequire(join(resolve(option("--node-modules", "build-web/work/node/node_modules")), "index.js"));
const { chromium } = require("playwright-core");

const Viewport = { width: 390, height: 844 };
const PixelRatio = 3;
// The game draws at most two device pixels per CSS pixel, whatever the phone reports, and fewer
// when the frame budget asks for it (the render quality's steps).
const CanvasRatios = [2, 1.5, 1.25, 1].filter((ratio) => ratio <= PixelRatio);
// Measured on this machine's two quiet cores before the canvas followed the frame budget.
const FrameRateBefore = "10.1 frames per second at 780x1688";
const QualitySettleMs = 3000;
const QualityTimeoutMs = 40000;
const SettingsKey = "gorvane-file:/persistent/gorvane/settings.json";
const RemoteKey = "gorvane-file:/persistent/gorvane/remote_config.json";
const LevelIndexKey = "CurrentLevelIndex";
const SeededLevelIndex = 2;
const StartupTimeoutMs = 90000;

function findChromium() {
  const named = process.env.GORVANE_CHROMIUM;
  if (named) {
    return named;
  }
  for (const folder of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return realpathSync(candidate);
      } catch {
        // not here
      }
    }
  }
  throw new Error("no chromium on PATH; install Debian's chromium or set GORVANE_CHROMIUM");
}

const failures = [];
let checks = 0;
function check(condition, what) {
  checks += 1;
  if (condition) {
    console.log(`ok: ${what}`);
  } else {
    console.log(`FAILED: ${what}`);
    failures.push(what);
  }
}

function sleep(ms) {
  return new Promise((done) => setTimeout(done, ms));
}

// The page's DevTools session. Evaluating through it is no user gesture (page.evaluate's is), so
// the browser's rule that sound waits for the player's first touch stays in force.
let cdp = null;

async function evaluate(fn, arg) {
  const expression = `(${fn.toString()})(${arg === undefined ? "" : JSON.stringify(arg)})`;
  const { result, exceptionDetails } = await cdp.send("Runtime.evaluate", {
    expression,
    awaitPromise: true,
    returnByValue: true,
    userGesture: false,
  });
  if (exceptionDetails) {
    throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
  }
  return result.value;
}

// The page as shown, straight from DevTools: Playwright's own screenshots count as the page being
// used, which would let the sound start before the first touch.
async function screenshot(path) {
  const { data } = await cdp.send("Page.captureScreenshot", { format: "png" });
  const png = Buffer.from(data, "base64");
  writeFileSync(path, png);
  return png;
}

// What the running game reports through the page's calls into it.
async function gameState(page) {
  return evaluate(() => {
    const running = typeof Module !== "undefined" && typeof Module._gorvane_frames === "function";
    if (!running) {
      return { running: false, frames: 0 };
    }
    return {
      running: true,
      frames: Module._gorvane_frames(),
      fps: Module._gorvane_frames_per_second(),
      paused: Module._gorvane_paused() !== 0,
      quality: Module._gorvane_quality_step(),
      width: Module.canvas.width,
      height: Module.canvas.height,
    };
  });
}

// The canvas's device pixels per CSS pixel when it has the page's shape at one of the ratios the
// game draws at; null otherwise.
function canvasRatio(width, height, cssWidth, cssHeight) {
  return CanvasRatios.find((ratio) => width === Math.round(cssWidth * ratio) && height === Math.round(cssHeight * ratio)) ?? null;
}

async function waitForFrames(page, frames) {
  const deadline = Date.now() + StartupTimeoutMs;
  for (;;) {
    const state = await gameState(page).catch(() => ({ running: false, frames: 0 }));
    if (state.frames >= frames) {
      return state;
    }
    if (Date.now() > deadline) {
      throw new Error(`the game did not run ${frames} frames within ${StartupTimeoutMs / 1000} s`);
    }
    await sleep(200);
  }
}

function settingInt(page, key) {
  return evaluate((name) => Module.ccall("gorvane_setting_int", "number", ["string", "number"], [name, -1]), key);
}

function remoteValue(page, key) {
  return evaluate((name) => Module.ccall("gorvane_remote_value", "string", ["string"], [name]), key);
}

// The screenshot's pixels, judged in the page: how many distinct colours the game area shows
// and how much its brightness varies. A blank or single-colour canvas has one colour.
async function judgeScreenshot(page, png) {
  return evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let sum = 0;
    let sumSquares = 0;
    let count = 0;
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      const r = pixels[i];
      const g = pixels[i + 1];
      const b = pixels[i + 2];
      colours.add(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
      const luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      sum += luminance;
      sumSquares += luminance * luminance;
      count += 1;
    }
    const mean = sum / count;
    return { colours: colours.size, deviation: Math.sqrt(Math.max(0, sumSquares / count - mean * mean)) };
  }, png.toString("base64"));
}

// The screenshot at one pixel per CSS pixel, for pages that show it (the README's).
async function saveSmall(page, png, path) {
  const data = await evaluate(async ([image64, width, height]) => {
    const image = new Image();
    image.src = `data:image/png;base64,${image64}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    context.imageSmoothingQuality = "high";
    context.drawImage(image, 0, 0, width, height);
    return canvas.toDataURL("image/png").split(",")[1];
  }, [png.toString("base64"), Viewport.width, Viewport.height]);
  writeFileSync(path, Buffer.from(data, "base64"));
}

// The game area's shape in a canvas of that size: the canvas's own between a tall phone's (9:19.5)
// and a tablet's (3:4), the nearest of the two beyond.
function gameAspect(width, height) {
  return Math.min(Math.max(width / height, 9 / 19.5), 3 / 4);
}

// Where a CSS pixel of the page lands in the game area, as the host maps it: the canvas has
// `width / Viewport.width` pixels per CSS pixel and the game area sits centred in it.
function gameAreaMapping(width, height) {
  const aspect = gameAspect(width, height);
  let area = { x: 0, y: 0 };
  if (width > height * aspect) {
    area.x = Math.floor((width - Math.round(height * aspect)) / 2);
  } else {
    area.y = Math.floor((height - Math.round(width / aspect)) / 2);
  }
  return ([x, y]) => [x * (width / Viewport.width) - area.x, (Viewport.height - y) * (height / Viewport.height) - area.y];
}

// The CSS pixel of a point of the game's UI: `anchor` a fraction of the game area (0,0 its
// bottom-left), `offset` reference pixels of the 1080x1920 layout from there (y up), scaled as the
// game's canvas scales them. Without safe-area insets, as in this headless phone.
function uiPoint(width, height, anchor, offset) {
  const aspect = gameAspect(width, height);
  const areaWidth = width > height * aspect ? Math.round(height * aspect) : width;
  const areaHeight = width > height * aspect ? height : Math.round(width / aspect);
  const areaX = Math.floor((width - areaWidth) / 2);
  const areaY = Math.floor((height - areaHeight) / 2);
  const scale = Math.sqrt((areaWidth / 1080) * (areaHeight / 1920));
  const x = areaX + anchor[0] * areaWidth + offset[0] * scale;
  const y = areaY + anchor[1] * areaHeight + offset[1] * scale;
  return [x / (width / Viewport.width), Viewport.height - y / (height / Viewport.height)];
}

async function tap(client, point) {
  await touch(client, "touchStart", [point]);
  await sleep(80);
  await touch(client, "touchEnd", []);
  await sleep(80);
}

function near(touchPoint, [x, y]) {
  return Math.abs(touchPoint.x - x) <= 1.5 && Math.abs(touchPoint.y - y) <= 1.5;
}

// The touches the game saw once `frames` more frames have run, with the canvas's size they were
// mapped to (the frame budget may change it between frames).
async function touchesAfterNextFrame(page, frames = 1) {
  const start = (await gameState(page)).frames;
  const deadline = Date.now() + 10000;
  while ((await gameState(page)).frames < start + frames && Date.now() < deadline) {
    await sleep(20);
  }
  return evaluate(() => ({
    ...JSON.parse(Module.ccall("gorvane_touches", "string", [], [])),
    width: Module.canvas.width,
    height: Module.canvas.height,
  }));
}

// Where a CSS pixel lands in the game area of the canvas the touches were seen on.
function toGame(seen, point) {
  return gameAreaMapping(seen.width, seen.height)(point);
}

// Waits until the render quality has held its step for a while (the frame budget has found what
// this machine draws in time), and says which step that is.
async function settledQuality(page) {
  const deadline = Date.now() + QualityTimeoutMs;
  let state = await gameState(page);
  let since = Date.now();
  while (Date.now() - since < QualitySettleMs && Date.now() < deadline) {
    await sleep(250);
    const now = await gameState(page);
    if (now.quality !== state.quality || now.width !== state.width) {
      since = Date.now();
    }
    state = now;
  }
  return state;
}

async function touch(client, type, points) {
  await client.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function main() {
  const site = resolve(option("--site", "build-web"));
  const out = resolve(option("--out", join(site, "test")));
  mkdirSync(out, { recursive: true });
  const executablePath = findChromium();
  const { server, url } = await startServer(site, 0);
  const profile = mkdtempSync(join(tmpdir(), "gorvane-browser-"));
  const isRoot = typeof process.getuid === "function" && process.getuid() === 0;
  const log = [];
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: true,
      // Chromium's sandbox cannot start as root; everyone else keeps it.
      chromiumSandbox: !isRoot,
      args: [
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
      ],
      viewport: Viewport,
      deviceScaleFactor: PixelRatio,
      isMobile: true,
      hasTouch: true,
    });
    const page = context.pages()[0] || (await context.newPage());
    page.on("console", (message) => log.push(`[${message.type()}] ${message.text()}`));
    page.on("pageerror", (error) => log.push(`[pageerror] ${error.message}`));
    const notFound = [];
    page.on("response", (response) => {
      if (response.status() === 404) {
        notFound.push(response.url());
      }
    });
    const client = await context.newCDPSession(page);
    cdp = client;

    // The remote configuration next to the page; during the second visit the server is down.
    let serveRemoteConfig = true;
    await page.route("**/remote_config.json", (route) =>
      serveRemoteConfig
        ? route.fulfill({
            status: 200,
            contentType: "application/json",
            body: JSON.stringify({ WebTestFileValue: "from the file", WebTestQueryValue: "from the file" }),
          })
        : route.fulfill({ status: 503, body: "down" })
    );

    // A previous visit's progress, as the settings store writes it.
    await page.goto(url + "index.html?seed-origin=1", { waitUntil: "domcontentloaded" });
    await evaluate(
      ([key, level]) => {
        localStorage.clear();
        localStorage.setItem(key, JSON.stringify({ version: 1, ints: { CurrentLevelIndex: level, DisplayingLevel: level + 1 } }));
      },
      [SettingsKey, SeededLevelIndex]
    );

    // 1. The game loads and draws.
    await page.goto(url + "index.html?WebTestQueryValue=from%20the%20address", { waitUntil: "load" });
    let state = await waitForFrames(page, 30);
    check(canvasRatio(state.width, state.height, Viewport.width, Viewport.height) !== null,
      `the canvas has the page's shape at ${CanvasRatios.join(", ")} pixels per CSS pixel, no more (${state.width}x${state.height})`);
    const loaded = await screenshot(join(out, "1-loaded.png"));
    await saveSmall(page, loaded, join(out, "phone-loaded.png"));
    let judged = await judgeScreenshot(page, loaded);
    check(judged.colours >= 16 && judged.deviation >= 8,
      `the canvas renders a picture (${judged.colours} colours, brightness deviation ${judged.deviation.toFixed(1)})`);
    check((await settingInt(page, LevelIndexKey)) === SeededLevelIndex,
      `the game reads the stored level index ${SeededLevelIndex} from the browser's storage`);
    check((await remoteValue(page, "WebTestFileValue")) === "from the file",
      "remote_config.json next to the page gives remote values");
    check((await remoteValue(page, "WebTestQueryValue")) === "from the address",
      "the page address's query wins over the file");

    // 2. A touch starts the run; fingers arrive as touches with their phases, at the game-area
    // pixels under them.
    const centre = [Viewport.width / 2, Math.round(Viewport.height * 0.7)];
    const soundBefore = await evaluate(() =>
      Module.gorvaneAudio ? (Module.gorvaneAudio.context ? Module.gorvaneAudio.context.state : "none yet") : null);
    check(soundBefore === "none yet", `the sound waits for the first touch to make its audio context (${soundBefore})`);
    await touch(client, "touchStart", [centre]);
    let seen = await touchesAfterNextFrame(page);
    check(seen.supported && seen.touches.length === 1 && ["Began", "Stationary"].includes(seen.touches[0].phase) &&
      near(seen.touches[0], toGame(seen, centre)),
      `a finger down is one touch at the game-area pixel under it (${JSON.stringify(seen.touches)})`);
    await touch(client, "touchEnd", []);
    seen = await touchesAfterNextFrame(page, 2);
    check(seen.touches.length === 0, "the touch is gone once the finger lifts");
    const audio = await evaluate(() => {
      const output = Module.gorvaneAudio;
      return output ? { state: output.context.state, time: output.context.currentTime, scheduled: output.next } : null;
    });
    check(audio !== null && audio.state === "running" && audio.time > 0 && audio.scheduled > 0,
      `the first touch lets the sound start (${JSON.stringify(audio)})`);
    // 3. The settings button opens the settings; a switch there is stored in the browser at once.
    await sleep(1000); // the splash has given way to the level
    await screenshot(join(out, "phone-running.png")); // the README's picture of the phone
    state = await gameState(page);
    const settingsButton = uiPoint(state.width, state.height, [0, 1], [104, -104]);
    const soundButton = uiPoint(state.width, state.height, [0.5, 0.5], [-170, -40]);
    const closeButton = uiPoint(state.width, state.height, [0.5, 0.5], [324, 294]);
    check([-1, 1].includes(await settingInt(page, "SoundsEnabled")), "the sound is on at first");
    await tap(client, settingsButton);
    await sleep(600);
    await screenshot(join(out, "2-settings.png"));
    await tap(client, soundButton);
    await sleep(300);
    check((await settingInt(page, "SoundsEnabled")) === 0, "a tap on the sound switch turns the sound off");
    const storedSettings = await evaluate((key) => localStorage.getItem(key), SettingsKey);
    check(storedSettings !== null && JSON.parse(storedSettings).ints.SoundsEnabled === 0,
      `the switch is stored in the browser's storage at once (${storedSettings})`);
    await tap(client, closeButton);
    await sleep(600);
    const closed = await gameState(page);
    await sleep(300);
    check((await gameState(page)).frames > closed.frames, "the game runs on once the settings are closed");

    // 4. A drag steers; a second finger is a second touch, and the mouse counts as one more finger.
    await touch(client, "touchStart", [centre]);
    let last = centre;
    for (let step = 1; step <= 30; step += 1) {
      last = [Math.round(centre[0] + Math.sin((step / 30) * Math.PI * 2) * Viewport.width * 0.3), centre[1]];
      await touch(client, "touchMove", [last]);
      await sleep(33);
    }
    last = [Math.round(centre[0] + Viewport.width * 0.25), centre[1]];
    await touch(client, "touchMove", [last]);
    seen = await touchesAfterNextFrame(page);
    check(seen.touches.length === 1 && near(seen.touches[0], toGame(seen, last)),
      `a dragging finger is followed (${JSON.stringify(seen.touches)})`);
    const second = [centre[0] - 100, centre[1] - 150];
    await touch(client, "touchStart", [last, second]);
    seen = await touchesAfterNextFrame(page);
    check(seen.touches.length === 2 && seen.touches[0].id !== seen.touches[1].id &&
      seen.touches.some((t) => near(t, toGame(seen, second))),
      `a second finger is a second touch (${JSON.stringify(seen.touches)})`);
    await touch(client, "touchEnd", []);
    seen = await touchesAfterNextFrame(page, 2);
    check(seen.touches.length === 0, "both touches end when the fingers lift");
    const pointer = [centre[0] + 60, centre[1] - 60];
    // A press is placed on the canvas as it is then; when the frame budget changes the canvas's
    // pixel ratio before the frame that reads it, the press is made again on the new canvas.
    for (let attempt = 0; attempt < 3; attempt += 1) {
      const pressedOn = await evaluate(() => [Module.canvas.width, Module.canvas.height]);
      await page.mouse.move(pointer[0], pointer[1]);
      await page.mouse.down();
      seen = await touchesAfterNextFrame(page);
      if (seen.width === pressedOn[0] && seen.height === pressedOn[1]) {
        break;
      }
      await page.mouse.up();
      await touchesAfterNextFrame(page, 2);
    }
    check(seen.touches.length === 1 && near(seen.touches[0], toGame(seen, pointer)),
      `the mouse held down is a touch too (${JSON.stringify(seen.touches)})`);
    await page.mouse.up();
    await touchesAfterNextFrame(page, 2);
    const settled = await settledQuality(page);
    const before = await gameState(page);
    const wallStart = Date.now();
    await sleep(5000);
    state = await gameState(page);
    const measured = ((state.frames - before.frames) * 1000) / (Date.now() - wallStart);
    check(state.frames > before.frames + 10, `the game keeps running after the touches (${state.frames} frames)`);
    const playing = await screenshot(join(out, "2-playing.png"));
    await saveSmall(page, playing, join(out, "phone-playing.png"));
    judged = await judgeScreenshot(page, playing);
    check(judged.colours >= 16, `the canvas still renders while playing (${judged.colours} colours)`);
    const quality = `render quality step ${state.quality}${state.quality === settled.quality ? "" : ` (settled at ${settled.quality})`}`;
    const figure = `${measured.toFixed(1)} frames per second at ${state.width}x${state.height}, ${quality}`;
    console.log(`web test: ${figure} (the game counts ${state.fps.toFixed(1)}); before the canvas followed the frame budget: ${FrameRateBefore}`);

    // 5. Hidden pages pause.
    await evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    const hidden = await gameState(page);
    await sleep(500);
    const stillHidden = await gameState(page);
    check(hidden.paused && stillHidden.frames === hidden.frames, "the game pauses while the page is hidden");
    await evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await sleep(500);
    check(!(await gameState(page)).paused, "the game goes on when the page is shown again");

    // 6. Progress survives a reload, and so does the last remote configuration fetched.
    const storedBefore = await evaluate((keys) => keys.map((key) => localStorage.getItem(key)),
      [SettingsKey + ".bak", RemoteKey]);
    check(storedBefore[0] !== null, "the game wrote its settings to the browser's storage (the previous ones became the backup)");
    check(storedBefore[1] !== null, "the fetched remote configuration is kept in the browser's storage");
    // The level may have been won meanwhile, which stores the next index: what counts is that the
    // index stored before the reload is the one read after it.
    const indexBefore = await settingInt(page, LevelIndexKey);
    // The step the visit settled at, as the host stored it: one still on trial is not kept.
    const qualityBefore = Number(await evaluate(() => localStorage.getItem("gorvane-render-quality")));
    serveRemoteConfig = false;
    await page.reload({ waitUntil: "load" });
    const reloaded = await waitForFrames(page, 30);
    check(reloaded.quality >= qualityBefore,
      `the reloaded game starts at the render quality step the visit had settled at (${reloaded.quality}, stored ${qualityBefore})`);
    check((await settingInt(page, LevelIndexKey)) === indexBefore,
      `the stored level index ${indexBefore} survived the reload`);
    const storedAfter = await evaluate((key) => localStorage.getItem(key), SettingsKey);
    check(storedAfter !== null && JSON.parse(storedAfter).ints[LevelIndexKey] === indexBefore,
      "the settings file in the browser's storage still holds the level index");
    check((await remoteValue(page, "WebTestFileValue")) === "from the file",
      "the last remote configuration applies while the server has none to give");
    check((await settingInt(page, "SoundsEnabled")) === 0, "the sound switch survived the reload");
    await screenshot(join(out, "3-reloaded.png"));

    // 6b. Once loaded, the page plays offline, and a phone can add it to its home screen.
    const manifest = await evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const response = link ? await fetch(link.href) : null;
      return response && response.ok ? response.json() : null;
    });
    check(manifest !== null && manifest.display && manifest.start_url &&
      ["192x192", "512x512"].every((size) => manifest.icons.some((icon) => icon.sizes === size)),
      "the page has a web app manifest with 192 and 512 pixel icons");
    const controlled = await evaluate(async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller !== null ||
        (await new Promise((done) => {
          navigator.serviceWorker.addEventListener("controllerchange", () => done(true));
          setTimeout(() => done(navigator.serviceWorker.controller !== null), 5000);
        }));
    });
    check(controlled, "a service worker keeps the build");
    await context.setOffline(true);
    await page.reload({ waitUntil: "load" });
    await waitForFrames(page, 30);
    check((await settingInt(page, LevelIndexKey)) === indexBefore, "offline, the page starts the game from its cache");
    await context.setOffline(false);

    // 7. Turned sideways, the canvas follows the page and the game stays upright between bars.
    await page.setViewportSize({ width: Viewport.height, height: Viewport.width });
    await touchesAfterNextFrame(page, 2);
    const turned = await gameState(page);
    check(canvasRatio(turned.width, turned.height, Viewport.height, Viewport.width) !== null,
      `the canvas follows the turned page (${turned.width}x${turned.height})`);
    const middle = [Viewport.height / 2, Viewport.width / 2];
    await touch(client, "touchStart", [middle]);
    seen = await touchesAfterNextFrame(page);
    await touch(client, "touchEnd", []);
    const areaWidth = Math.round(seen.height * 3 / 4);
    check(seen.touches.length === 1 && near(seen.touches[0], [areaWidth / 2, seen.height / 2]),
      `the middle of the turned page is the middle of the 3:4 game area (${JSON.stringify(seen.touches)})`);
    await screenshot(join(out, "4-turned.png"));
    check(notFound.length === 0, `no request of the page goes unanswered (404: ${notFound.slice(0, 3).join(", ")})`);
    const audioWarnings = log.filter((line) => line.includes("AudioContext was not allowed to start"));
    check(audioWarnings.length === 0, `the browser never warns that sound was started too early (${audioWarnings.length})`);
    const logged = log.filter((line) => /^\[\w+\] \[(error|exception)\] /.test(line));
    check(logged.length === 0, `the game logs no errors in the browser${logged.length ? `: ${logged.slice(0, 3).join(" | ")}` : ""}`);
    writeFileSync(join(out, "frame-rate.txt"), `${figure}\nbefore: ${FrameRateBefore}\n`);
  } finally {
    writeFileSync(join(out, "console.log"), log.join("\n") + "\n");
    if (context) {
      await context.close().catch(() => {});
    }
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  if (failures.length > 0) {
    console.log("The browser's console:\n" + log.slice(-60).join("\n"));
  }
  console.log(`${checks - failures.length} passed, ${failures.length} failed`);
  process.exitCode = failures.length === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(`web test: ${error.stack || error.message}`);
  console.log(`${checks - failures.length} passed, ${failures.length + 1} failed`);
  process.exitCode = 1;
});
