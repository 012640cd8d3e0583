// The web build served on 127.0.0.1 for one test, with files that can be made to fail.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, sep } from 'node:path';
import { brotliCompressSync, constants as zlibConstants, gzipSync } from 'node:zlib';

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

// The web build as a real host serves it, for the tests of hosts, releases and failures. Every
// answer has an ETag (a matching If-None-Match gets 304). Options:
// - `encoding`: 'gzip' or 'br' compresses every answer (its Content-Length counts the compressed
//   bytes, as behind a CDN);
// - `cacheControl`: the Cache-Control of every file;
// - `body(path, bytes)`: other bytes for a file (cut short, too long, damaged), or undefined;
// - `fail(path)`: 'missing' (404), 'drop' (the connection closes) or null;
// - `hold(path)`: a promise the answer waits for (a slow network's late file), or null;
// - `types`: content types by file extension, over the usual ones.
// `site.root` may be set to another folder between requests (a new release); `site.requests`
// lists every request's path and query.
export async function serveSite(root, { encoding = null, cacheControl = 'no-cache', body = () => undefined, fail = () => null,
  hold = () => null, types = {} } = {}) {
  const site = { root, url: null, requests: [], close: null };
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const path = decodeURIComponent(url.pathname);
    site.requests.push(path + url.search);
    await hold(path);
    const failure = fail(path);
    if (failure === 'drop') {
      req.socket.destroy();
      return;
    }
    const file = sitePath(site.root, path);
    const bytes = failure === 'missing' || !file ? null : readFileOrNull(file);
    if (!bytes) {
      res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
      return;
    }
    const sent = body(path, bytes) ?? bytes;
    const etag = `"${createHash('sha1').update(sent).digest('hex').slice(0, 20)}${encoding ? '-' + encoding : ''}"`;
    const common = { etag, 'cache-control': cacheControl, vary: 'Accept-Encoding' };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, common).end();
      return;
    }
    const encoded = encode(sent, encoding);
    res.writeHead(200, {
      ...common,
      'content-type': { ...TYPES, ...types }[extname(file)] ?? 'application/octet-stream',
      'content-length': encoded.length,
      ...(encoding ? { 'content-encoding': encoding } : {}),
    });
    res.end(encoded);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  site.url = `http://127.0.0.1:${server.address().port}/`;
  site.close = () => new Promise((ok) => {
    server.close(ok);
    server.closeAllConnections?.();
  });
  return site;
}

// The file of the site folder `root` at a URL path, or null outside it.
function sitePath(root, path) {
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  return file.startsWith(normalize(root) + sep) ? file : null;
}

function readFileOrNull(file) {
  try {
    return statSync(file).isFile() ? readFileSync(file) : null;
  } catch {
    return null;
  }
}

// Compressed answers, kept by content: the data file takes a while to compress.
const encodedCache = new Map();

function encode(bytes, encoding) {
  if (!encoding) return bytes;
  const key = `${encoding} ${createHash('sha1').update(bytes).digest('hex')}`;
  if (!encodedCache.has(key)) {
    const quick = { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 5 } };
    encodedCache.set(key, encoding === 'br' ? brotliCompressSync(bytes, quick) : gzipSync(bytes));
  }
  return encodedCache.get(key);
}
