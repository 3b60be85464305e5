// The page in headless Chromium, measured: what the packed data holds (raw and gzipped, by
// kind), the frame rate while fighting in the first level at three screen shapes, each with the
// CPU at full speed and slowed 4 times (Emulation.setCPUThrottlingRate), the time from asking
// for the page to its first frame over a 10 Mbit/s line (Chromium's network emulation), and the
// wasm heap after the fight. Served as a host would (tools/web/serve.mjs).
//   node tools/web/bench.mjs BUILD_DIR [--no-webgl] [--quality N] [--seconds S] [--shape TEXT]
// --no-webgl: a browser without WebGL (SDL's software renderer); --quality: the page's
// drawing-buffer factor (?quality=N); --shape: only the shapes whose name has TEXT.
import path from 'node:path';

import { breakdown, frameSheets, packageListing } from './package.mjs';
import { enterFirstLevel, fightStep, Fingers, frames, launchPhone, log, openGame, until } from './page.mjs';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const buildDir = path.resolve(args[0] && !args[0].startsWith('--') ? args[0] : 'build-web');
const webgl = !args.includes('--no-webgl');
const quality = option('--quality', '');
const seconds = Number(option('--seconds', '8'));
const allShapes = [
  { name: 'phone 915x412 @2.625', viewport: { width: 915, height: 412 }, dpr: 2.625 },
  { name: 'phone 844x390 @3', viewport: { width: 844, height: 390 }, dpr: 3 },
  { name: 'tablet 1024x768 @2', viewport: { width: 1024, height: 768 }, dpr: 2 },
];
const shapes = allShapes.filter(s => s.name.includes(option('--shape', '')));
const mb = n => (n / 1048576).toFixed(2) + ' MiB';

const server = await serve(buildDir);
const url = `http://127.0.0.1:${server.address().port}/index.html` + (quality ? `?quality=${quality}` : '');

function packed() {
  const listing = packageListing(buildDir), sheets = frameSheets(listing);
  console.log(`packed data by kind (${listing.length} files; ${sheets.length} characters as frame sheets):`);
  let raw = 0, gz = 0;
  for (const k of breakdown(buildDir)) {
    console.log(`  ${k.kind.padEnd(36)} ${String(k.files).padStart(4)} files ${mb(k.raw).padStart(11)} raw ${mb(k.gzip).padStart(11)} gzip`);
    if (k.kind !== 'frame sheets') { raw += k.raw; gz += k.gzip; }
  }
  console.log(`  ${'all but the frame sheets'.padEnd(47)} ${mb(raw).padStart(11)} raw ${mb(gz).padStart(11)} gzip`);
}

/// Frames a second while fighting in the first level, and the wasm heap after it.
async function fight(shape, slowdown) {
  const { context, close } = await launchPhone({ ...shape, webgl });
  try {
    const page = await openGame(context, url);
    const cdp = await context.newCDPSession(page);
    const fingers = new Fingers(page, cdp);
    await enterFirstLevel(page, fingers);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    let turn = 0;
    const fightFor = async ms => { const end = Date.now() + ms; while (Date.now() < end) await fightStep(page, fingers, ++turn); };
    // The first wave comes in, the code warms up, and the page settles on its drawing quality.
    await fightFor(6000);
    const f0 = await frames(page), t0 = Date.now();
    await fightFor(seconds * 1000);
    const fps = (await frames(page) - f0) * 1000 / (Date.now() - t0);
    const info = await page.evaluate(() => ({ heap: Module.HEAP8.length, buffer: Module.canvas.width + 'x' + Module.canvas.height +
      (Module.drawingQuality ? ` at quality ${Module.drawingQuality().toFixed(2)}` : '') }));
    const renderer = (/renderer: (.*)/.exec(await log(page)) || [, '?'])[1];
    return { fps, ...info, renderer };
  } finally {
    await close();
  }
}

/// Seconds from asking for the page to its first frame, a first visit over a 10 Mbit/s line.
async function firstFrameSlowLine() {
  const { context, close } = await launchPhone({ ...allShapes[0], webgl });
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 2e6 / 8 });
    const t0 = Date.now();
    await page.goto(url);
    // What the bar says a few seconds in (a page from before the bar says something else).
    await new Promise(r => setTimeout(r, 3000));
    const bar = await page.evaluate(() => (document.getElementById('status-text') || document.getElementById('status') || {}).textContent);
    await until('the first frame', () => frames(page), 600000);
    return { seconds: (Date.now() - t0) / 1000, bar };
  } finally {
    await close();
  }
}

try {
  packed();
  console.log(`frames a second fighting in level3 (${seconds} s, ${webgl ? 'WebGL' : 'no WebGL'}${quality ? ', quality ' + quality : ''}):`);
  let heap = 0;
  for (const shape of shapes) {
    const line = [];
    let detail = '';
    for (const slowdown of [1, 4]) {
      const r = await fight(shape, slowdown);
      line.push(`${r.fps.toFixed(1)} fps${slowdown > 1 ? ' with the CPU 4x slower' : ''}`);
      detail = `buffer ${r.buffer}, ${r.renderer}`;
      heap = Math.max(heap, r.heap);
    }
    console.log(`  ${shape.name.padEnd(22)} ${line.join(', ')} (${detail})`);
  }
  console.log(`wasm heap after the fight: ${mb(heap)}`);
  const slow = await firstFrameSlowLine();
  console.log(`first frame over 10 Mbit/s, first visit: ${slow.seconds.toFixed(1)} s (3 s in, the page said "${slow.bar}")`);
} finally {
  server.close();
}
