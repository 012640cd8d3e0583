// The site behind the hosts a parent's browser meets: plain, compressing every file (gzip or br,
// whose Content-Length counts the compressed bytes, as a CDN sends them), sending the program
// with another type; and web.sh's own server, with its build folder given either way.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { basename, dirname } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { launch } from './lib/chromium.mjs';
import { firstFrame, watchPage } from './lib/game.mjs';
import { repoPath, webRoot } from './lib/paths.mjs';
import { evaluate } from './lib/quiet.mjs';
import { serveSite } from './lib/serve.mjs';

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, serviceWorkers: 'block' };

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// The title's first frame from `url`: what the page says of its download.
async function startAt(url) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    const problems = watchPage(page);
    await page.goto(url);
    await firstFrame(page);
    const seen = await evaluate(page, () => ({
      error: window.tinyOven.error,
      streamed: window.tinyOven.wasmStreamed,
      filled: document.getElementById('loading').getAttribute('aria-valuenow'),
    }));
    return { ...seen, problems: problems.filter((p) => p.startsWith('page error')) };
  } finally {
    await context.close();
  }
}

const HOSTS = [
  { what: 'a plain host', options: {}, streamed: true },
  { what: 'a host that gzips every file', options: { encoding: 'gzip' }, streamed: true },
  { what: 'a host that brotli-compresses every file', options: { encoding: 'br' }, streamed: true },
  // The browser cannot compile a program of another type as it streams: it does so once whole.
  { what: 'a host that sends the program as octet-stream', options: { types: { '.wasm': 'application/octet-stream' } }, streamed: false },
];

for (const h of HOSTS) {
  test(`behind ${h.what} the game starts, the pizza full`, async () => {
    const site = await serveSite(webRoot, h.options);
    try {
      const seen = await startAt(site.url);
      assert.deepEqual(seen, { error: null, streamed: h.streamed, filled: '100', problems: [] });
    } finally {
      await site.close();
    }
  });
}

function freePort() {
  return new Promise((ok, fail) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => ok(port));
    }).on('error', fail);
  });
}

// web.sh serving the built site without building it, until `use(url)` is done.
async function withWebSh(env, cwd, use) {
  const port = await freePort();
  const server = spawn(repoPath('web.sh'), ['--no-build', '--port', String(port)], { cwd, env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  server.stdout.on('data', (d) => (said += d));
  server.stderr.on('data', (d) => (said += d));
  const url = `http://127.0.0.1:${port}/`;
  try {
    for (let tries = 0; ; ++tries) {
      if (server.exitCode !== null) throw new Error(`web.sh stopped: ${said}`);
      const answer = await fetch(url).catch(() => null);
      if (answer?.ok) break;
      if (tries > 100) throw new Error(`web.sh does not answer: ${said}`);
      await sleep(100);
    }
    return await use(url);
  } finally {
    server.kill();
  }
}

const BUILD_DIRS = [
  { what: 'an absolute WEB_BUILD_DIR', env: { WEB_BUILD_DIR: dirname(webRoot) }, cwd: '/' },
  { what: 'a WEB_BUILD_DIR relative to the current folder', env: { WEB_BUILD_DIR: basename(dirname(webRoot)) }, cwd: dirname(dirname(webRoot)) },
];

for (const b of BUILD_DIRS) {
  test(`web.sh --no-build with ${b.what} serves the program as application/wasm, and the game starts`, async () => {
    await withWebSh(b.env, b.cwd, async (url) => {
      const wasm = await fetch(url + 'tiny-oven.wasm');
      assert.equal(wasm.headers.get('content-type'), 'application/wasm');
      assert.equal(wasm.headers.get('cache-control'), 'no-cache');
      const seen = await startAt(url);
      assert.deepEqual(seen, { error: null, streamed: true, filled: '100', problems: [] });
    });
  });
}
