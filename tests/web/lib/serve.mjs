// The web build served on 127.0.0.1 for one test, with files that can be made to fail.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.data': 'application/octet-stream',
  '.css': 'text/css',
  '.mp3': 'audio/mpeg',
};

// `missing`: predicate on the URL path ("/tiny-oven.data") for files that answer 404; `headers`:
// more headers for every answer.
export async function serve(root, { missing = () => false, headers = {} } = {}) {
  const requests = [];
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    requests.push(path);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    let size = -1;
    if (file.startsWith(root + sep) && !missing(path)) {
      try {
        const stat = statSync(file);
        if (stat.isFile()) size = stat.size;
      } catch {}
    }
    if (size < 0) {
      res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
      return;
    }
    res.writeHead(200, {
      'content-type': TYPES[extname(file)] ?? 'application/octet-stream',
      'content-length': size,
      'cache-control': 'no-cache',
      ...headers,
    });
    createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const close = () => new Promise((ok) => {
    server.close(ok);
    server.closeAllConnections?.();
  });
  return { url, requests, close };
}
