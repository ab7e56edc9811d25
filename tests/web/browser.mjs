// Plays the web build in a headless Chromium as a player would: switches the sound off
// and buys a prop with the mouse, taps Play and level 1 with touch events, fires shots
// by touch until the score rises, pauses with the browser's back button and goes on
// with Escape, then reloads the page and finds the coins, the prop and the setting it
// left, in the game and in the browser's storage. On "My levels" it imports a good and a
// bad level file through the browser's file picker (the good one is listed, and still
// after a reload; the bad one is refused with the level rules' words) and exports one,
// byte for byte, as a download. It weighs what the menu's first frame
// needed from the server; plays on a phone-sized page without WebGL and held sideways;
// opens the page with its data file missing and from the disk; and at last cuts the
// network and plays level 1 from what the service worker kept.
//   node browser.mjs BUILD_WEB_DIR      (exit 77: nothing to test here)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { serve } from './server.mjs';

const SKIP = 77;
const DESIGN = { width: 480, height: 854 };
// Design points (origin bottom left) of the buttons this session presses.
const AT = {
  play: [240, 490],
  sound: [360, 133],
  menuShop: [420, 784],
  buyPause: [374, 462],
  shopBack: [50, 812],
  level1: [240, 728],
  myLevels: [372, 819],
  import: [302, 819],
  exportFirstRow: [172, 679],
};
const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const PAUSE = 1; // the pause prop's index in the dump
// The menu's first frame may need at most this much from the server.
const FIRST_MENU_BUDGET = 8 * 1048576;
const MB = (bytes) => (bytes / 1048576).toFixed(1);

const folder = path.resolve(process.argv[2] || 'build-web');
if (!fs.existsSync(path.join(folder, 'glimmora.wasm'))) {
  console.log(`browser test: no web build in ${folder} (scripts/web.sh builds it); skipped`);
  process.exit(SKIP);
}
function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  return null;
}
const chromium = findChromium();
if (!chromium) {
  console.log('browser test: no chromium on PATH; skipped');
  process.exit(SKIP);
}
const { default: puppeteer } = await import('puppeteer-core');

const figures = [];
function note(text) {
  console.log(`browser test: ${text}`);
}
function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

const site = await serve(folder, 0);
const { server, url } = site;
const requested = [];
server.on('request', (req) => requested.push(req.url));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmora-chromium-'));
const args = [
  '--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--window-size=540,960',
];
if (process.geteuid?.() === 0) {
  args.push('--no-sandbox'); // Chromium's sandbox refuses to run as root
}
const browser = await puppeteer.launch({
  executablePath: chromium, headless: false, args, userDataDir: profile, timeout: 120000,
  defaultViewport: { width: 540, height: 960, hasTouch: true, deviceScaleFactor: 2 },
});

let failed = false;
const problems = [];
try {
  // A page to decode screenshots in; the game's page opens after it, in front, since a
  // page behind gets no animation frames.
  const viewer = await browser.newPage();
  const main = await browser.newPage();
  // The helpers below act on this page; the phone's and the failing pages take its place
  // for a while.
  let page = main;
  let listening = true;
  main.on('pageerror', (e) => listening && problems.push(e.message));
  main.on('console', (m) => {
    if (!listening) return;
    if (m.type() === 'error' && !/favicon/.test(m.text())) problems.push(m.text());
    // The game logs at info unless the address asks for more (?log=debug).
    if (/\[debug\]/.test(m.text())) problems.push(`a debug line in the console: ${m.text()}`);
  });

  const dump = () => page.evaluate(() => window.glimmoraDump());
  // When the page saw the game past its loading screen, in ms since the epoch.
  const menuShownAt = () => page.evaluate(async () => {
    while (!window.glimmoraMenuShown) await new Promise((resolve) => setTimeout(resolve, 50));
    return performance.timeOrigin + window.glimmoraMenuShown;
  });
  async function until(what, test, timeout = 20000) {
    const end = Date.now() + timeout;
    let last = null;
    while (Date.now() < end) {
      last = await dump().catch(() => null);
      if (last && test(last)) return last;
      await sleep(100);
    }
    throw new Error(`timed out waiting for ${what}; last dump: ${JSON.stringify(last)?.slice(0, 400)}`);
  }
  async function toPage([x, y]) {
    const r = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return [r.left + (x / DESIGN.width) * r.width, r.top + ((DESIGN.height - y) / DESIGN.height) * r.height];
  }
  async function touch(design) {
    const [x, y] = await toPage(design);
    await page.touchscreen.touchStart(x, y);
    await sleep(60);
    await page.touchscreen.touchEnd();
    await sleep(60);
  }
  async function click(design) {
    const [x, y] = await toPage(design);
    await page.mouse.click(x, y, { delay: 60 });
    await sleep(60);
  }
  // How the canvas looks: the share of its pixels far from its mean colour, and a
  // coarse histogram of its colours (decoded by the browser itself).
  async function look(name) {
    const box = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { x: b.left, y: b.top, width: b.width, height: b.height };
    });
    const png = await page.screenshot({ clip: box });
    if (process.env.GLIMMORA_WEB_SHOTS) {
      fs.writeFileSync(path.join(process.env.GLIMMORA_WEB_SHOTS, `${name}.png`), png);
    }
    return viewer.evaluate(async (b64) => {
      const img = new Image();
      img.src = `data:image/png;base64,${b64}`;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const { data } = g.getImageData(0, 0, c.width, c.height);
      const n = data.length / 4;
      const mean = [0, 0, 0];
      const bins = new Map();
      for (let i = 0; i < data.length; i += 4) {
        for (let k = 0; k < 3; ++k) mean[k] += data[i + k] / n;
        const key = (data[i] >> 4) * 256 + (data[i + 1] >> 4) * 16 + (data[i + 2] >> 4);
        bins.set(key, (bins.get(key) || 0) + 1);
      }
      let far = 0;
      for (let i = 0; i < data.length; i += 4) {
        const d = Math.abs(data[i] - mean[0]) + Math.abs(data[i + 1] - mean[1]) + Math.abs(data[i + 2] - mean[2]);
        if (d > 60) far++;
      }
      return { far: far / n, colours: bins.size, histogram: [...bins.entries()] };
    }, png.toString('base64'));
  }
  // From the menu, Play and level 1 by touch, until the shooter is ready.
  async function openLevel1(how) {
    await touch(AT.play);
    await until(`the level table${how}`, (s) => s.screen === 'LevelLayer');
    await sleep(500);
    await touch(AT.level1);
    return until(`level 1 ready to shoot${how}`, (s) => s.screen === 'GameScene' && s.level === 1
      && s.shooter?.canShoot && s.chains?.length > 0, 30000);
  }
  // The share of pixels whose coarse colour moved between two looks.
  function difference(a, b) {
    const hb = new Map(b.histogram);
    let moved = 0;
    let total = 0;
    for (const [k, v] of a.histogram) {
      moved += Math.abs(v - (hb.get(k) || 0));
      total += v;
      hb.delete(k);
    }
    for (const v of hb.values()) moved += v;
    return moved / (2 * total);
  }

  // --- first visit ---
  const started = Date.now();
  await page.goto(`${url}?seed=5`, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.glimmoraFirstFrame, { timeout: 20000 });
  const firstFrame = await page.evaluate(() => window.glimmoraFirstFrame);
  figures.push(`first frame ${Math.round(firstFrame)} ms after navigation (${Date.now() - started} ms wall)`);
  let d = await until('the menu', (s) => s.screen === 'Menu');
  // What the server sent for the requests made before the menu's first frame (the page
  // notes when it sees the menu, and only then asks for the sounds).
  const menuAt = await menuShownAt();
  const beforeMenu = site.served.filter((r) => r.at <= menuAt);
  const toMenu = beforeMenu.reduce((sum, r) => sum + r.bytes, 0);
  const sentAs = [...new Set(beforeMenu.filter((r) => /\.(wasm|data)$/.test(r.url)).map((r) => r.encoding || 'plain'))];
  figures.push(`${MB(toMenu)} MB transferred before the menu's first frame (${beforeMenu.length} requests, `
    + `program and data sent ${sentAs.join(', ')})`);
  assert.ok(toMenu <= FIRST_MENU_BUDGET, `the menu needed ${toMenu} bytes`);
  assert.ok(!beforeMenu.some((r) => /^\/(levels|files\/sounds|files\/editor)\//.test(r.url)),
    `no level picture, sound or editor cavern before the menu: ${beforeMenu.map((r) => r.url)}`);
  const bar = await page.evaluate(() => document.getElementById('fill').style.width);
  assert.equal(bar, '100%', 'the bar counts every byte it waits for');
  // The music and the sounds come after the menu shows.
  await page.waitForFunction(() => Module.platWeb.fileReady('/res/sounds/bgMusic.mp3')
    && Module.platWeb.fileReady('/res/sounds/shoot.mp3'), { timeout: 30000 });
  // The canvas keeps the game's shape and has a pixel for each of the screen's.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const b = c.getBoundingClientRect();
    return { width: b.width, height: b.height, pixels: [c.width, c.height], ratio: devicePixelRatio };
  });
  assert.ok(Math.abs(canvas.width / canvas.height - DESIGN.width / DESIGN.height) < 0.01, `canvas ${JSON.stringify(canvas)}`);
  assert.ok(Math.abs(canvas.pixels[0] - canvas.width * canvas.ratio) <= 1
    && Math.abs(canvas.pixels[1] - canvas.height * canvas.ratio) <= 1, `canvas ${JSON.stringify(canvas)}`);
  const menuLook = await look('menu');
  assert.ok(menuLook.far > 0.05 && menuLook.colours > 100, `the menu looks blank: ${JSON.stringify(menuLook).slice(0, 200)}`);
  const coins = d.coins;
  const pauseProps = d.props[PAUSE].count;

  // The sound switch and a purchase, with the mouse. The page's sound runs from the
  // first gesture on (a browser driven by a test may start it earlier).
  await click(AT.sound);
  const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  assert.equal(audio, 'running', 'the sound runs after the first gesture');
  await click(AT.menuShop);
  await until('the shop', (s) => s.screen === 'ShopLayer');
  await sleep(500); // the shop slides in
  await click(AT.buyPause);
  d = await until('the purchase', (s) => s.coins < coins);
  assert.equal(d.props[PAUSE].count, pauseProps + 1, 'the bought prop is counted');
  const coinsLeft = d.coins;
  await click(AT.shopBack);
  await until('the menu again', (s) => s.screen === 'Menu');
  await sleep(300);

  // Play, by touch, and level 1.
  d = await openLevel1('');
  assert.ok(requested.some((r) => r.startsWith('/levels/lv1/')), 'level 1 fetched its own pictures');
  const before = d;
  const levelLook = await look('level');
  assert.ok(levelLook.far > 0.05 && levelLook.colours > 100, 'the level is drawn');
  assert.ok(difference(menuLook, levelLook) > 0.2, 'the level does not look like the menu');

  // Steps a second, from the game's own frame count.
  const stepsPerSecond = await page.evaluate(async () => {
    const f0 = window.glimmoraDump().frame;
    const t0 = performance.now();
    await new Promise((resolve) => setTimeout(resolve, 3000));
    return ((window.glimmoraDump().frame - f0) * 1000) / (performance.now() - t0);
  });
  d = await dump();
  figures.push(`${stepsPerSecond.toFixed(1)} steps a second in level 1`);

  // Shots, by touch: at a ball of the shooter's colour, best one beside another of it.
  let shots = 0;
  while (shots < 40 && !(d.score > 0)) {
    const colour = d.shooter.current.colour;
    let target = null;
    let best = -1;
    for (const chain of d.chains) {
      chain.balls.forEach((b, i) => {
        if (b.colour !== colour || b.x < 20 || b.x > 460 || b.y < 20 || b.y > 834) return;
        const pair = [chain.balls[i - 1], chain.balls[i + 1]].filter((n) => n && n.colour === colour).length;
        const score = pair * 1000 - Math.hypot(b.x - d.shooter.x, b.y - d.shooter.y);
        if (score > best) {
          best = score;
          target = b;
        }
      });
    }
    const aim = target ? [target.x, target.y] : [240, 700];
    await touch(aim);
    shots++;
    d = await until('the shooter again', (s) => s.screen !== 'GameScene' || (s.shooter.canShoot && s.shooter.flying.length === 0), 10000);
    if (d.screen !== 'GameScene') break;
    await sleep(250);
    d = await dump();
  }
  figures.push(`score ${d.score} after ${shots} shots`);
  assert.ok(d.score > 0, 'the score rose');
  const moved = d.chains.some((c, i) => {
    const was = before.chains[i];
    return was && (c.balls.length !== was.balls.length
      || c.balls.some((b, j) => !was.balls[j] || b.pathIndex !== was.balls[j].pathIndex));
  });
  assert.ok(moved, 'the balls moved');

  // The browser's back button is the back key: the level pauses.
  await page.evaluate(() => history.back());
  d = await until('the pause after back', (s) => s.play?.paused === true);
  await sleep(300);
  // Escape is the back key too: the pause ends.
  await page.keyboard.press('Escape');
  d = await until('play again after Escape', (s) => s.play?.paused === false && s.overlays.length === 0);

  // The service worker looks after the page now and keeps what level 1 fetched.
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const end = performance.now() + 20000;
    let names = [];
    while (performance.now() < end) {
      names = [];
      for (const key of await caches.keys()) {
        const cache = await caches.open(key);
        names.push(...(await cache.keys()).map((r) => new URL(r.url).pathname));
      }
      if (navigator.serviceWorker.controller && names.some((n) => n.startsWith('/levels/lv1/'))
          && names.some((n) => n.startsWith('/files/images/en/'))
          && names.includes('/files/sounds/bgMusic.mp3') && names.includes('/glimmora.data')) break;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    return { names, caches: await caches.keys(), controlled: !!navigator.serviceWorker.controller };
  });
  assert.ok(kept.controlled, 'the service worker looks after the page');
  assert.equal(kept.caches.length, 1, `one cache: ${kept.caches}`);
  assert.ok(kept.names.some((n) => n.startsWith('/levels/lv1/')), `level 1's pictures are kept: ${kept.names}`);
  assert.ok(kept.names.includes('/files/sounds/bgMusic.mp3'), 'the music is kept');
  assert.ok(kept.names.some((n) => n.startsWith('/files/images/en/')), 'the English pictures are kept');
  figures.push(`${kept.names.length} files kept by the service worker in ${kept.caches[0]}`);

  // --- the same browser, later ---
  await page.reload({ waitUntil: 'domcontentloaded' });
  d = await until('the menu after the reload', (s) => s.screen === 'Menu');
  assert.equal(d.coins, coinsLeft, 'the coins survive a reload');
  assert.equal(d.props[PAUSE].count, pauseProps + 1, 'the prop survives a reload');
  const settings = await page.evaluate(
    () => JSON.parse(new TextDecoder().decode(Module.FS.readFile('/data/files/UserDefault.json'))));
  assert.equal(settings.kPerference_sound, false, 'the sound stays off after a reload');
  const records = await page.evaluate(() => Module.FS.stat('/data/databases/glimmora_db.sqlite').size);
  assert.ok(records > 0, 'the level records are kept');
  // The browser's storage itself holds them once the page has pushed its files (and
  // the changes a closing page kept aside are gone).
  const stored = await page.evaluate(async () => {
    const end = performance.now() + 10000;
    while (Object.keys(localStorage).some((k) => k.startsWith('glimmora-unsaved:')) && performance.now() < end) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const entry = await new Promise((resolve, reject) => {
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/data/files/UserDefault.json');
      get.onsuccess = () => resolve(get.result);
      get.onerror = () => reject(get.error);
    });
    return {
      kept: Object.keys(localStorage).filter((k) => k.startsWith('glimmora-unsaved:')),
      settings: entry && JSON.parse(new TextDecoder().decode(entry.contents)),
    };
  });
  assert.deepEqual(stored.kept, [], 'the kept changes reached the browser\'s storage');
  assert.equal(stored.settings?.kPerference_coin, coinsLeft, 'the coins are in the browser\'s storage');
  assert.equal(stored.settings?.kPerference_sound, false, 'the sound setting is in the browser\'s storage');

  // A page that is closing cannot wait for the browser's storage: its background save is
  // kept aside at once. The sound switch is one the game writes only with its next save,
  // so the sound goes back on first and the page closes right after.
  const frameOfClick = (await dump()).frame;
  await click(AT.sound);
  await until('the switch taken', (s) => s.frame > frameOfClick + 5);
  const keptAside = await page.evaluate(() => {
    window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));
    const kept = JSON.parse(localStorage.getItem('glimmora-unsaved:/data') || '{}');
    window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }));
    const file = kept['/data/files/UserDefault.json'];
    return file ? JSON.parse(atob(file)) : null;
  });
  assert.equal(keptAside?.kPerference_sound, true, 'a closing page keeps its background save aside');
  assert.equal(keptAside?.kPerference_coin, coinsLeft, 'the background save holds the whole of the settings');
  // ...and what was kept aside wins over the browser's storage on the next visit, as
  // when the page closed before its last push ended.
  const later = { ...keptAside, kPerference_coin: coinsLeft + 777 };
  await page.evaluateOnNewDocument((text) => {
    if (!sessionStorage.getItem('glimmora-test-planted')) {
      sessionStorage.setItem('glimmora-test-planted', '1');
      localStorage.setItem('glimmora-unsaved:/data', JSON.stringify({ '/data/files/UserDefault.json': btoa(text) }));
    }
  }, JSON.stringify(later));
  await page.reload({ waitUntil: 'domcontentloaded' });
  d = await until('the menu after a close', (s) => s.screen === 'Menu');
  assert.equal(d.coins, coinsLeft + 777, 'the changes kept aside are put back');
  assert.deepEqual(problems, [], 'the page reported no errors');

  // --- sharing levels: in through the file picker, out as a download ---
  const shared = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmora-share-'));
  const downloads = path.join(shared, 'downloads');
  fs.mkdirSync(downloads);
  // Level 1 of ours as a player shares it: its background named from the resources.
  const good = fs.readFileSync(path.join(REPO, 'Resources/all_test_level/lv1/test_1.json'), 'utf8')
    .replace('"game_bg": "game_bg.jpg"', '"game_bg": "all_test_level/lv1/game_bg.jpg"');
  assert.ok(good.includes('all_test_level/lv1/game_bg.jpg'), 'the shared level names its background');
  const goodAt = path.join(shared, 'cave walk.json');
  const badAt = path.join(shared, 'broken.json');
  fs.writeFileSync(goodAt, good);
  const pointsAt = good.indexOf('"points"');
  const firstX = good.indexOf('"x"', pointsAt);
  fs.writeFileSync(badAt, `${good.slice(0, firstX)}"x": 900, "was"${good.slice(firstX + 3)}`);
  async function openMyLevels(how) {
    await touch(AT.play);
    await until(`the level table${how}`, (s) => s.screen === 'LevelLayer');
    await sleep(500);
    await click(AT.myLevels);
    return until(`"My levels"${how}`, (s) => s.screen === 'MyLevelsLayer');
  }
  d = await openMyLevels('');
  assert.ok(d.myLevels.canImport, 'the browser build imports levels');
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), click(AT.import)]);
  assert.ok(chooser.isMultiple(), 'several files at once');
  await chooser.accept([goodAt, badAt]);
  d = await until('the imported level listed', (s) => s.myLevels?.rows.some((r) => r.file === 'cave walk.json'));
  assert.match(d.myLevels.notice, /Imported cave walk\.json/, `the import is told: ${d.myLevels.notice}`);
  assert.match(d.myLevels.notice, /broken\.json: path 1 point \d+/, `the bad file's fault is told: ${d.myLevels.notice}`);
  const listLook = await look('my-levels');
  assert.ok(difference(levelLook, listLook) > 0.2, 'the list is drawn');
  const inFolder = await page.evaluate(() => Module.FS.readdir('/data/files/levels').filter((n) => !n.startsWith('.')));
  assert.deepEqual(inFolder, ['cave walk.json'], 'only the good file is stored');
  // Export: the download holds the very bytes.
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  await click(AT.exportFirstRow);
  const downloaded = path.join(downloads, 'cave walk.json');
  for (let i = 0; i < 100 && !fs.existsSync(downloaded); ++i) await sleep(100);
  assert.ok(fs.existsSync(downloaded), `the export downloads: ${fs.readdirSync(downloads)}`);
  assert.ok(fs.readFileSync(downloaded).equals(Buffer.from(good)), 'the download is the file, byte for byte');
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'default' });
  await cdp.detach();
  // What was imported stays in the browser's storage.
  await page.reload({ waitUntil: 'domcontentloaded' });
  await until('the menu after importing', (s) => s.screen === 'Menu');
  await sleep(300);
  d = await openMyLevels(' after the reload');
  assert.deepEqual(d.myLevels.rows.map((r) => [r.file, r.playable]), [['cave walk.json', true]],
    'the imported level is still there after a reload');
  figures.push(`"My levels": a good and a bad file through the picker (the bad one refused), the good one `
    + `kept over a reload and exported as ${good.length} bytes unchanged`);
  fs.rmSync(shared, { recursive: true, force: true });
  await touch([38, 819]); // back to the level table
  await until('the level table from "My levels"', (s) => s.screen === 'LevelLayer');

  // --- a phone without WebGL: the software path fills the canvas, taps land, a line
  // says why it looks soft; held sideways, it asks to be turned ---
  const phone = await browser.newPage();
  await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await phone.evaluateOnNewDocument(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
    };
  });
  page = phone;
  await phone.goto(`${url}?seed=5`, { waitUntil: 'domcontentloaded' });
  await until('the menu on the phone', (s) => s.screen === 'Menu', 30000);
  await sleep(500);
  const soft = await phone.evaluate(() => {
    const c = document.getElementById('canvas');
    const b = c.getBoundingClientRect();
    const notice = document.getElementById('notice');
    return { software: window.glimmoraSoftware === true, pixels: [c.width, c.height], css: [b.width, b.height],
      notice: getComputedStyle(notice).display !== 'none' && notice.getBoundingClientRect().height > 0
        ? notice.textContent : '' };
  });
  assert.ok(soft.software, 'the page knows it draws in software');
  assert.match(soft.notice, /without|acceleration/i, 'a line says the game runs without acceleration');
  assert.ok(Math.abs(soft.pixels[0] - soft.css[0]) <= 1 && Math.abs(soft.pixels[1] - soft.css[1]) <= 1,
    `one pixel a point in software: ${JSON.stringify(soft)}`);
  const phoneLook = await look('phone-software');
  assert.ok(difference(menuLook, phoneLook) < 0.35, `the software menu looks like the menu (${difference(menuLook, phoneLook).toFixed(2)})`);
  // Each third of the canvas has the menu in it, not the black of an empty canvas.
  const thirds = await phone.evaluate(() => {
    const c = document.getElementById('canvas');
    const g = document.createElement('canvas').getContext('2d');
    g.canvas.width = c.width;
    g.canvas.height = c.height;
    g.drawImage(c, 0, 0);
    const lit = [];
    for (let t = 0; t < 3; ++t) {
      const { data } = g.getImageData(Math.floor(t * c.width / 3), Math.floor(t * c.height / 3),
        Math.floor(c.width / 3), Math.floor(c.height / 3));
      let bright = 0;
      for (let i = 0; i < data.length; i += 4) bright += data[i] + data[i + 1] + data[i + 2] > 60 ? 1 : 0;
      lit.push(bright / (data.length / 4));
    }
    return lit;
  });
  assert.ok(thirds.every((share) => share > 0.2), `the whole canvas is drawn: ${thirds.map((x) => x.toFixed(2))}`);
  await touch(AT.play);
  await until('the level table on the phone', (s) => s.screen === 'LevelLayer');
  figures.push(`phone without WebGL: canvas ${soft.pixels.join(' x ')} for ${soft.css.map(Math.round).join(' x ')} points, `
    + `thirds lit ${thirds.map((x) => x.toFixed(2)).join('/')}, a tap on Play opened the level table`);
  await phone.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await sleep(300);
  const turned = await phone.evaluate(() => {
    const turn = document.getElementById('turn');
    return getComputedStyle(turn).display !== 'none' ? turn.textContent.trim() : '';
  });
  assert.match(turned, /Turn your phone/, 'a phone held sideways is asked to turn');
  await phone.close();

  // --- failures say what to do ---
  const broken = await serve(folder, 0, { hide: ['glimmora.data'] });
  const failing = await browser.newPage();
  await failing.goto(broken.url, { waitUntil: 'domcontentloaded' });
  await failing.waitForFunction(() => window.glimmoraProblem, { timeout: 20000 });
  const missing = await failing.evaluate(() => window.glimmoraProblem);
  assert.match(missing, /glimmora\.data.*404/, `the missing file is named: ${missing}`);
  await failing.goto(`file://${path.join(folder, 'index.html')}`, { waitUntil: 'domcontentloaded' });
  await failing.waitForFunction(() => window.glimmoraProblem, { timeout: 10000 });
  const fromDisk = await failing.evaluate(() => window.glimmoraProblem);
  assert.match(fromDisk, /web server/, `a page from the disk says what to do: ${fromDisk}`);
  await failing.close();
  await broken.close();
  figures.push(`a missing data file says: "${missing.slice(0, 60)}…"`);

  // --- in Chinese, the menu's own pictures come first and the font after the menu ---
  const chinese = await serve(folder, 0);
  page = await browser.newPage();
  await page.goto(`${chinese.url}?lang=zh&seed=5`, { waitUntil: 'domcontentloaded' });
  await until('the Chinese menu', (s) => s.screen === 'Menu', 30000);
  const chineseMenuAt = await menuShownAt();
  const chineseFirst = chinese.served.filter((r) => r.at <= chineseMenuAt);
  const chineseBytes = chineseFirst.reduce((sum, r) => sum + r.bytes, 0);
  assert.ok(chineseFirst.some((r) => r.url.startsWith('/files/images/zh/')), 'the Chinese pictures come first');
  assert.ok(!chineseFirst.some((r) => r.url.includes('wqy')), 'the Chinese font comes after the menu');
  assert.ok(chineseBytes <= FIRST_MENU_BUDGET, `the Chinese menu needed ${chineseBytes} bytes`);
  await page.waitForFunction(() => Module.platWeb.fileReady('/res/fonts/wqy-microhei.ttc'), { timeout: 30000 });
  figures.push(`${MB(chineseBytes)} MB transferred before the Chinese menu's first frame`);
  await page.close();
  await chinese.close();

  page = main;
  await main.bringToFront();

  // --- the network cut: the second visit starts and plays level 1 ---
  listening = false;
  await site.close();
  const offlineStart = Date.now();
  await main.reload({ waitUntil: 'domcontentloaded' });
  d = await until('the menu without the network', (s) => s.screen === 'Menu', 30000);
  const offlineMenu = Date.now() - offlineStart;
  await sleep(300);
  d = await openLevel1(' without the network');
  const rolled = d.chains[0].balls[0]?.pathIndex;
  await touch([240, 700]);
  d = await until('level 1 playing on without the network', (s) => s.screen === 'GameScene'
    && s.chains[0]?.balls[0]?.pathIndex !== rolled && s.shooter.flying.length === 0, 10000);
  figures.push(`without the network: the menu ${offlineMenu} ms after the reload, level 1 played (a shot fired)`);
  for (const f of figures) note(f);
  note('passed');
} catch (e) {
  failed = true;
  for (const p of problems) note(`the page said: ${p}`);
  for (const f of figures) note(f);
  console.error(`browser test: FAILED: ${e.stack || e}`);
} finally {
  await browser.close().catch(() => {});
  await site.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
