// What is in the page's packed data (eightfold.data), from the listing emscripten writes into
// eightfold.js: for the first load's budget and the bench's breakdown.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

/// [{filename, start, end}] of the packed files.
export function packageListing(buildDir) {
  const js = readFileSync(path.join(buildDir, 'eightfold.js'), 'utf8');
  const m = /loadPackage\((\{"files":.*?\})\)/s.exec(js);
  if (!m) throw new Error(`no package listing in ${buildDir}/eightfold.js`);
  return JSON.parse(m[1]).files;
}

/// The characters still drawn from frame sheets (a folder of pictures per animation, found by
/// its idle sheet) rather than from rigs.
export const frameSheets = listing => listing.filter(f => /^\/assets\/art\/[^/]+\/idle\.png$/.test(f.filename))
  .map(f => f.filename.split('/')[3]);

function kindOf(filename, sheets) {
  const parts = filename.split('/');
  if (!filename.startsWith('/assets/')) return 'fonts';
  if (parts[2] === 'art' && sheets.has(parts[3])) return 'frame sheets';
  if (parts[2] === 'art' && parts[3] === 'backgrounds') return 'backgrounds';
  if (parts[2] === 'art' && (parts[3] === 'icons' || parts[3] === 'ui')) return 'icons and interface';
  if (parts[2] === 'art' && /\.png$/.test(filename)) return 'effects and small figures';
  if (/\.wav$/.test(filename)) return 'sounds';
  if (/\.png$/.test(filename)) return 'item pictures';
  return 'scene, template and other text data';
}

/// Bytes raw and gzipped of each kind of packed file, largest first.
export function breakdown(buildDir) {
  const listing = packageListing(buildDir);
  const data = readFileSync(path.join(buildDir, 'eightfold.data'));
  const sheets = new Set(frameSheets(listing));
  const groups = new Map();
  for (const f of listing) {
    const kind = kindOf(f.filename, sheets);
    if (!groups.has(kind)) groups.set(kind, []);
    groups.get(kind).push(data.subarray(f.start, f.end));
  }
  return [...groups].map(([kind, parts]) => {
    const bytes = Buffer.concat(parts);
    return { kind, files: parts.length, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }).sort((a, b) => b.gzip - a.gzip);
}
