// What the page shows when it cannot play: one plain sentence a parent can act on and a big round
// retry button, the installed app's only way back, that forgets the kept files and loads the game
// anew; never a blank canvas, an endless loading pizza or the browser's own error text.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { launch } from './lib/chromium.mjs';
import { failureScreen, keptCaches, plainSentenceProblem, pressRetry } from './lib/failure.mjs';
import { firstFrame, watchPage } from './lib/game.mjs';
import { TITLE_PACKAGE, webRoot } from './lib/paths.mjs';
import { evaluate, waitFor } from './lib/quiet.mjs';
import { renameImports } from './lib/releases.mjs';
import { serveSite } from './lib/serve.mjs';

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Big enough for a small finger, and for a parent to see it is the thing to press.
const SMALLEST_BUTTON = 96;
// The title's package, which the game waits for; a later one comes in the background.
const DATA = `/${TITLE_PACKAGE}`;
const LATER = '/tiny-oven-Level_Screen_1.data';
const WASM = '/tiny-oven.wasm';

const cut = (bytes) => (b) => b.subarray(0, b.length - bytes);
let browser;
let otherRelease;
before(async () => {
  browser = await launch();
  otherRelease = renameImports(readFileSync(join(webRoot, 'tiny-oven.js'), 'utf8'), readFileSync(join(webRoot, 'tiny-oven.wasm')), 'q').wasm;
});
after(() => browser?.close());

const noWebGL = () => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
  };
};
const noWebAssembly = () => { delete window.WebAssembly; };

// `fail`/`body`: what the host does to a file until the retry (serveSite's options); `init`: what
// the browser lacks, on every load (the retry shows the sentence again).
const CASES = [
  { what: "the title's package is missing", fail: { [DATA]: 'missing' }, says: /could not download/ },
  { what: 'the program file is missing', fail: { [WASM]: 'missing' }, says: /could not download/ },
  { what: "the game's script is missing", fail: { '/tiny-oven.js': 'missing' }, says: /could not download/ },
  { what: 'page.js is missing', fail: { '/page.js': 'missing' }, says: /could not download/ },
  { what: 'page.js comes cut short', body: { '/page.js': cut(200) }, says: /could not download/ },
  { what: "the connection drops on the title's package", fail: { [DATA]: 'drop' }, says: /could not reach/ },
  { what: "the title's package comes cut short with a length to match", body: { [DATA]: cut(4096) }, says: /cut short/ },
  { what: "the title's package comes longer than it is", body: { [DATA]: (b) => Buffer.concat([b, Buffer.alloc(4096)]) }, says: /too big/ },
  { what: 'the program comes cut short', body: { [WASM]: cut(4096) }, says: /cut short/ },
  { what: 'the program is damaged', body: { [WASM]: (b) => Buffer.concat([Buffer.alloc(4), b.subarray(4)]) }, says: /damaged/ },
  { what: "the program is another release's", body: { [WASM]: () => otherRelease }, says: /updated/ },
  { what: 'the browser has no WebGL', init: noWebGL, says: /cannot draw/ },
  { what: 'the browser has no WebAssembly', init: noWebAssembly, says: /too old/ },
];

for (const c of CASES) {
  test(`${c.what}: a plain sentence (${c.says.source}) and a retry button that loads the game anew`, async () => {
    const broken = { now: true };
    const site = await serveSite(webRoot, {
      fail: (path) => (broken.now ? c.fail?.[path] ?? null : null),
      body: (path, bytes) => (broken.now ? c.body?.[path]?.(bytes) : undefined),
    });
    const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      watchPage(page);
      if (c.init) await page.addInitScript(c.init);
      await page.goto(site.url + '?trace');
      const shown = await failureScreen(page);
      assert.match(shown.sentence, c.says);
      assert.equal(plainSentenceProblem(shown.sentence), null);
      assert.ok(shown.button.shown && shown.button.round, `no round retry button: ${JSON.stringify(shown.button)}`);
      assert.ok(Math.min(shown.button.width, shown.button.height) >= SMALLEST_BUTTON, `a small button: ${JSON.stringify(shown.button)}`);
      assert.deepEqual([shown.canvasShown, shown.loadingShown, shown.frames], [false, false, 0], 'the canvas or the loading pizza stays up');

      await evaluate(page, () => caches.open('tiny-oven-kept').then((cache) => cache.put('/kept', new Response('kept'))));
      if (!c.init) broken.now = false;
      await pressRetry(page);
      assert.deepEqual(await keptCaches(page), [], 'the kept files stay');
      if (c.init) {
        assert.equal(await evaluate(page, () => performance.getEntriesByType('navigation')[0].type), 'reload');
        assert.match((await failureScreen(page)).sentence, c.says);
      } else {
        await firstFrame(page);
      }
    } finally {
      await context.close();
      await site.close();
    }
  });
}

test('a game that stops says so, and its retry loads every file from the server, not from the kept release', async () => {
  const site = await serveSite(webRoot);
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    await page.goto(site.url);
    await firstFrame(page);
    await waitFor(page, () => navigator.serviceWorker.controller !== null, null, 20000);
    await evaluate(page, () => { window.dispatchEvent(new ErrorEvent('error', { message: 'stopped for the test' })); });
    const shown = await failureScreen(page);
    assert.match(shown.sentence, /stopped/);
    assert.equal(plainSentenceProblem(shown.sentence), null);

    const from = site.requests.length;
    await pressRetry(page);
    await firstFrame(page);
    await waitFor(page, () => window.tinyOven.files.allHere, null, 20000);
    const asked = site.requests.slice(from).map((r) => r.replace(/\?.*/, ''));
    for (const file of ['/', '/page.js', '/tiny-oven.js', WASM, DATA, LATER]) assert.ok(asked.includes(file), `${file} came from a cache: ${asked}`);
    // Kept again for offline play, by a worker registered anew.
    await waitFor(page, () => navigator.serviceWorker.controller !== null, null, 20000);
  } finally {
    await context.close();
    await site.close();
  }
});
