// The game's page in headless Chromium, as the browser test and the bench drive it: a phone of
// a given shape and density, the game's own counters read from the page, and fingers on the
// touch screen through the browser's touch input.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const canvasSize = { width: 1280, height: 720 };

/// What a host serves (with a NAME.gz beside those that compress).
export const pageFiles = ['index.html', 'sw.js', 'manifest.webmanifest', 'icon.png', 'eightfold.js', 'eightfold.wasm',
                          'eightfold.data'];

export function checkBuild(buildDir) {
  for (const f of pageFiles)
    if (!existsSync(path.join(buildDir, f))) throw new Error(`no ${f} in ${buildDir}: run make web`);
}

/// A fresh browser profile held as a touch phone: viewport {width, height} in CSS pixels at
/// density dpr; webgl false for a browser that offers none. close() removes the profile.
export async function launchPhone({ viewport, dpr, webgl = true }) {
  const browserPath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  const profile = mkdtempSync(path.join(tmpdir(), 'eightfold-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: true,
    // No GPU here: WebGL runs on Chromium's software GL, as the hardware one would on a phone.
    args: ['--disable-gpu', webgl ? '--enable-unsafe-swiftshader' : '--disable-webgl', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport, screen: viewport, deviceScaleFactor: dpr, isMobile: true, hasTouch: true,
  });
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

export async function until(what, fn, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise(r => setTimeout(r, 50));
  }
}

export const frames = page => page.evaluate(() => window.Module && Module.calledRun ? Module.ccall('eightfold_frame_count', 'number', [], []) : 0);
export const log = page => page.evaluate(() => window.Module ? Module.log.join('\n') : '');
export const logHas = (page, text, timeoutMs = 20000) => until(`"${text}" in the log`, async () => (await log(page)).includes(text), timeoutMs);
export async function waitFrames(page, n) {
  const start = await frames(page);
  await until(`${n} frames`, async () => (await frames(page)) >= start + n, 10000);
}

/// Where a canvas point is on the page: the game letterboxes its 1280x720 in the canvas.
export async function pagePoint(page, at) {
  const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
  const scale = Math.min(box.w / canvasSize.width, box.h / canvasSize.height);
  return { x: box.x + (box.w - canvasSize.width * scale) / 2 + at.x * scale,
           y: box.y + (box.h - canvasSize.height * scale) / 2 + at.y * scale };
}
/// The centre on the page of the game's active button of that name, once there is one.
export async function buttonAt(page, name, timeoutMs = 10000) {
  const text = await until(`button ${name}`, () => page.evaluate(n => Module.ccall('eightfold_button_center', 'string', ['string'], [n]), name), timeoutMs);
  const [x, y] = text.split(' ').map(Number);
  return pagePoint(page, { x, y });
}

/// Fingers on the touch screen, through the browser's own touch input.
export class Fingers {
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

export async function openGame(context, url) {
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', e => console.log('page error: ' + e.message));
  await page.goto(url);
  await until('the first frame', () => frames(page), 120000);
  return page;
}

/// From the opening screen through the level map into the first level, as a player taps.
export async function enterFirstLevel(page, fingers) {
  await fingers.tap(await buttonAt(page, 'PlayButton'));
  await logHas(page, 'scene loaded: mainmenu');
  await waitFrames(page, 40);  // a person looks a moment before choosing
  await fingers.tap(await buttonAt(page, 'Level3Button'));
  await logHas(page, 'scene loaded: level3', 30000);
}

/// One round of fighting: a strike, and now and then a turn, for enemies come from both sides.
export async function fightStep(page, fingers, turn) {
  if (turn % 8 === 0) {
    const f = await fingers.press(await buttonAt(page, turn % 16 === 0 ? 'RightButton' : 'LeftButton'));
    await waitFrames(page, 4);
    await fingers.lift(f);
  }
  await fingers.tap(await buttonAt(page, 'AttackButton'));
}
