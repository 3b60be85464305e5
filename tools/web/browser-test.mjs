// The page in headless Chromium set up as a touch phone held sideways (a viewport that is not
// 16:9, so touches must go through the letterbox exactly once): load, first frame, tap through
// the menus to the first level with held touches, walk and attack with two fingers, look at the
// log and a screenshot, hide the page so that the game saves, reload and find the save again.
//   node tools/web/browser-test.mjs BUILD_DIR
// Files are served on 127.0.0.1 only. Writes BUILD_DIR/browser-test/*.png.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { inflateSync } from 'node:zlib';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const outDir = path.join(buildDir, 'browser-test');
const viewport = { width: 915, height: 412 };  // a phone in landscape, about 20:9
const canvasSize = { width: 1280, height: 720 };

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (!ok) throw new Error(`${name}${detail ? ': ' + detail : ''}`);
}

// --- a static file server on the loopback address ------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
function serve(root) {
  const server = createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, rel);
    if (!file.startsWith(root + path.sep) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- PNG reading, enough to tell a picture from a blank screen -----------------------------
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, colorType = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('latin1', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); colorType = body[9]; }
    if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const bpp = colorType === 6 ? 4 : 3, stride = width * bpp;
  const raw = inflateSync(Buffer.concat(idat));
  const px = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? px[y * stride + x - bpp] : 0, b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? px[(y - 1) * stride + x - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      px[y * stride + x] = (row[x] + pred) & 255;
    }
  }
  return { width, height, bpp, px };
}

/// Distinct colours (in steps of 8) and the share of pixels that are not near black.
function pictureStats(png) {
  const { width, height, bpp, px } = decodePng(png);
  const colours = new Set();
  let lit = 0, n = 0;
  for (let y = 0; y < height; y += 3) for (let x = 0; x < width; x += 3) {
    const i = (y * width + x) * bpp, r = px[i], g = px[i + 1], b = px[i + 2];
    colours.add(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    if (r + g + b > 60) lit++;
    n++;
  }
  return { colours: colours.size, lit: lit / n };
}

// --- the game, seen from the page -----------------------------------------------------------
const frames = page => page.evaluate(() => Module.calledRun ? Module.ccall('eightfold_frame_count', 'number', [], []) : 0);
const log = page => page.evaluate(() => Module.log.join('\n'));
async function until(what, fn, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise(r => setTimeout(r, 50));
  }
}
const logHas = (page, text, timeoutMs = 20000) => until(`"${text}" in the log`, async () => (await log(page)).includes(text), timeoutMs);
async function waitFrames(page, n) {
  const start = await frames(page);
  await until(`${n} frames`, async () => (await frames(page)) >= start + n, 10000);
}

/// Where a canvas point is on the page: the game letterboxes its 1280x720 in the canvas.
async function pagePoint(page, at) {
  const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
  const scale = Math.min(box.w / canvasSize.width, box.h / canvasSize.height);
  return { x: box.x + (box.w - canvasSize.width * scale) / 2 + at.x * scale,
           y: box.y + (box.h - canvasSize.height * scale) / 2 + at.y * scale };
}
async function buttonAt(page, name, timeoutMs = 10000) {
  const text = await until(`button ${name}`, () => page.evaluate(n => Module.ccall('eightfold_button_center', 'string', ['string'], [n]), name), timeoutMs);
  const [x, y] = text.split(' ').map(Number);
  return pagePoint(page, { x, y });
}

/// Fingers on the touch screen, through the browser's own touch input.
class Fingers {
  constructor(page, cdp) { this.page = page; this.cdp = cdp; this.down = new Map(); this.next = 1; }
  points() { return [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 })); }
  async press(at) {
    const id = this.next++;
    this.down.set(id, at);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
    return id;
  }
  async lift(id) {
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: this.points() });
  }
  /// A tap held over a few frames: a press and a lift within one frame do not count.
  async tap(at) {
    const id = await this.press(at);
    await waitFrames(this.page, 3);
    await this.lift(id);
    await waitFrames(this.page, 2);
  }
}

async function openGame(context, url) {
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', e => console.log('page error: ' + e.message));
  await page.goto(url);
  await until('the first frame', () => frames(page), 60000);
  return page;
}

async function main() {
  for (const f of ['index.html', 'eightfold.js', 'eightfold.wasm', 'eightfold.data'])
    if (!existsSync(path.join(buildDir, f))) throw new Error(`no ${f} in ${buildDir}: run make web`);
  const browserPath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  mkdirSync(outDir, { recursive: true });
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = mkdtempSync(path.join(tmpdir(), 'eightfold-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport, screen: viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  try {
    let page = await openGame(context, url);
    check('the page loads and draws its first frame', true, `${await frames(page)} frames`);
    await logHas(page, 'scene loaded: opening');
    const opening = pictureStats(await page.screenshot({ path: path.join(outDir, 'opening.png') }));
    check('the opening screen is a picture', opening.colours >= 4 && opening.lit > 0.05, JSON.stringify(opening));

    const cdp = await context.newCDPSession(page);
    const fingers = new Fingers(page, cdp);
    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none');
    // Headless Chromium lets sound start untouched; a phone does not. Stopped as a phone would
    // have it, the first touch must start it.
    await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
    const soundBefore = await audioState();
    await fingers.tap(await buttonAt(page, 'PlayButton'));
    await logHas(page, 'scene loaded: mainmenu');
    check('a held tap on Play opens the level map', true);
    const soundAfter = await until('sound to run', async () => { const s = await audioState(); return s === 'running' && s; }, 5000).catch(() => audioState());
    check('sound waits for the first touch and runs after it', soundBefore === 'suspended' && soundAfter === 'running',
          `${soundBefore} before, ${soundAfter} after`);
    await waitFrames(page, 40);  // a person looks a moment before choosing
    await fingers.tap(await buttonAt(page, 'Level3Button'));
    await logHas(page, 'scene loaded: level3', 30000);
    check('a held tap on the first entry of the map starts the first level', true);

    // Walk right with one finger held, strike with another, then stand and fight whoever comes.
    const right = await fingers.press(await buttonAt(page, 'RightButton'));
    await waitFrames(page, 45);
    const attack = await buttonAt(page, 'AttackButton');
    await fingers.tap(attack);
    await fingers.lift(right);
    const walked = pictureStats(await page.screenshot({ path: path.join(outDir, 'walking.png') }));
    check('the level is drawn', walked.colours >= 8 && walked.lit > 0.2, JSON.stringify(walked));
    const left = await buttonAt(page, 'LeftButton');
    const end = Date.now() + 90000;
    let turns = 0;
    while (!(await log(page)).includes('enemy died:') && Date.now() < end) {
      // Face the other way now and then: enemies come from both sides.
      if (++turns % 8 === 0) {
        const f = await fingers.press(turns % 16 === 0 ? await buttonAt(page, 'RightButton') : left);
        await waitFrames(page, 4);
        await fingers.lift(f);
      }
      await fingers.tap(attack);
    }
    const text = await log(page);
    check('the hero\'s strikes reach an enemy and kill it', text.includes('enemy died:'), `${turns} strikes`);
    await page.screenshot({ path: path.join(outDir, 'level.png') });
    const errors = text.split('\n').filter(l => /error|abort|exception/i.test(l));
    check('the log has no error line', errors.length === 0, errors.slice(0, 3).join(' | '));

    // Hidden (as when another app comes in front), the game saves and the page copies the data
    // folder out. Headless Chromium never hides a page itself, so the page is told it is hidden
    // the way a browser tells it: document.hidden and a visibilitychange event.
    await page.evaluate(() => {
      window.kept = 0;
      Module.onDataKept = () => { window.kept++; };
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await until('the data to be kept', () => page.evaluate(() => window.kept > 0), 10000);
    const saved = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/data/prefs.json')));
    check('hiding the page saves the level\'s coins', saved.includes('"CCoinValue"'), saved.replace(/\s+/g, ' '));

    await page.reload();
    await until('the first frame after the reload', () => frames(page), 60000);
    const reloaded = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/data/prefs.json')));
    check('the save survives a reload', reloaded === saved);
    await logHas(page, 'scene loaded: opening');

    // Held upright: the whole picture, smaller, a note to turn the phone, and taps still land.
    await page.setViewportSize({ width: viewport.height, height: viewport.width });
    await waitFrames(page, 10);
    const upright = pictureStats(await page.screenshot({ path: path.join(outDir, 'portrait.png') }));
    check('upright, the picture is still drawn', upright.colours >= 4 && upright.lit > 0.02, JSON.stringify(upright));
    check('upright, the page asks to turn the phone', await page.isVisible('#turn'));
    const uprightFingers = new Fingers(page, await context.newCDPSession(page));
    await uprightFingers.tap(await buttonAt(page, 'PlayButton'));
    await logHas(page, 'scene loaded: mainmenu');
    check('upright, a tap on Play still opens the level map', true);
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().then(
  () => console.log(`browser test: ${results.length} passed, 0 failed`),
  e => {
    console.log(`browser test: ${results.filter(r => r.ok).length} passed, 1 failed`);
    console.log(e.stack || String(e));
    process.exit(1);
  });
