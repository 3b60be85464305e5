// Serves a built page as a static host would: the precompressed .gz next to a file when the
// browser takes gzip (Content-Encoding: gzip), a year's caching for the versioned files (those
// asked for with ?v=, whose content never changes under that name) and a check with the
// server for everything else. Loopback address only.
//   node tools/web/serve.mjs DIR [PORT]
// The browser test and the bench import serve() from here.
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

const isFile = f => existsSync(f) && statSync(f).isFile();

/// Listens on 127.0.0.1:port (0: any free port) and resolves to the server. onRequest, if
/// given, hears (path, bytes sent) after each response: how the tests count what was served.
export function serve(root, { port = 0, onRequest } = {}) {
  root = path.resolve(root);
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    const rel = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    let file = path.join(root, rel);
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    if (!file.startsWith(root + path.sep) || !isFile(file)) {
      res.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    let body = file;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && isFile(file + '.gz')) {
      body = file + '.gz';
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = statSync(body).size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    const stream = createReadStream(body);
    stream.pipe(res);
    stream.on('end', () => onRequest && onRequest('/' + rel, headers['Content-Length']));
  });
  return new Promise(resolve => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port = '8080'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node tools/web/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(dir, { port: Number(port) });
  console.log(`serving ${dir}/ on http://127.0.0.1:${server.address().port}/`);
}
