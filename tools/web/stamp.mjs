// Finishes the page after emscripten's link: gives each file the page loads a content hash
// (asked for as NAME?v=HASH, so a host and the service worker may keep it for good), writes
// index.html, sw.js and manifest.webmanifest from their sources in web/ with those names
// filled in, and a gzip copy (NAME.gz) beside every file a host serves precompressed.
//   node tools/web/stamp.mjs WEB_SOURCE_DIR BUILD_DIR ICON.png
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const [srcDir, outDir, icon] = process.argv.slice(2);
if (!icon) {
  console.error('usage: node tools/web/stamp.mjs WEB_SOURCE_DIR BUILD_DIR ICON.png');
  process.exit(2);
}
const out = name => path.join(outDir, name);
const hashOf = bytes => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

/// Writes NAME.gz unless it is already newer than NAME (the data takes seconds to pack), or
/// none for a file that gzip does not make smaller (a picture). The bytes a host sends.
function gzip(name) {
  const file = out(name), gz = file + '.gz';
  if (name.endsWith('.png')) {
    rmSync(gz, { force: true });
    return statSync(file).size;
  }
  try {
    if (statSync(gz).mtimeMs >= statSync(file).mtimeMs) return statSync(gz).size;
  } catch { /* not there yet */ }
  const packed = gzipSync(readFileSync(file), { level: 9 });
  writeFileSync(gz, packed);
  return packed.length;
}

/// name -> {v: hash, size: bytes, gzip: bytes gzipped}
const files = {};
function version(name) {
  const bytes = readFileSync(out(name));
  files[name] = { v: hashOf(bytes), size: bytes.length, gzip: gzip(name) };
  return `${name}?v=${files[name].v}`;
}
function writeFilled(name, fill) {
  let text = readFileSync(path.join(srcDir, name), 'utf8');
  for (const [key, value] of Object.entries(fill)) text = text.split(`@${key}@`).join(value);
  const left = /@[A-Z_]+@/.exec(text);
  if (left) throw new Error(`${name}: nothing fills ${left[0]}`);
  writeFileSync(out(name), text);
}

copyFileSync(icon, out('icon.png'));
const iconUrl = version('icon.png');
writeFilled('manifest.webmanifest', { ICON: iconUrl });
const manifest = version('manifest.webmanifest');
for (const name of ['eightfold.js', 'eightfold.wasm', 'eightfold.data']) version(name);
writeFilled('index.html', { FILES: JSON.stringify(files), MANIFEST: manifest, ICON: iconUrl });
gzip('index.html');
// The worker's version covers everything it keeps, the page itself included.
const page = readFileSync(out('index.html'));
const kept = ['index.html', ...Object.keys(files).map(n => `${n}?v=${files[n].v}`)];
writeFilled('sw.js', { VERSION: hashOf(Buffer.concat([page, Buffer.from(kept.join('\n'))])), FILES: JSON.stringify(kept) });
gzip('sw.js');
