// A returning player across three releases. Each release's js and wasm work only together (as a
// rebuild's do), so an old js with a new wasm cannot start. Behind a host that lets the browser
// keep files for ten minutes (and gzips them) as behind one that has them checked every time,
// the start that finds a new release plays the kept one whole, and the next start plays the new
// one whole. A freshly launched headless Chromium holds a worker's update check until it counts
// its own start-up as complete, about a minute after launch: the first test waits that out.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { launch } from './lib/chromium.mjs';
import { firstFrame, watchPage } from './lib/game.mjs';
import { outDir, packageFiles, TITLE_PACKAGE } from './lib/paths.mjs';
import { evaluate, waitFor } from './lib/quiet.mjs';
import { makeRelease } from './lib/releases.mjs';
import { serveSite } from './lib/serve.mjs';

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let browser;
let releases;
before(async () => {
  browser = await launch();
  releases = ['b', 'c', 'd'].map((letter) => makeRelease(join(outDir, 'releases', letter), letter));
});
after(() => browser?.close());

// One start of the game in a new page: the release it plays, once its first frame is drawn.
async function start(context) {
  const page = await context.newPage();
  const problems = watchPage(page);
  await page.goto('/');
  await firstFrame(page);
  const seen = await evaluate(page, () => ({ version: window.tinyOven.version, error: window.tinyOven.error }));
  return { page, ...seen, problems: problems.filter((p) => p.startsWith('page error')) };
}

// Until the worker of `version` has taken over: its cache, complete (filled at once), is the only
// one kept, as the old one goes when the new worker becomes active.
function keptRelease(page, version) {
  return evaluate(page, (version) => new Promise((resolve, reject) => {
    const until = performance.now() + 120000;
    const check = async () => {
      const keys = (await caches.keys()).filter((k) => k.startsWith('tiny-oven-'));
      if (navigator.serviceWorker.controller && keys.join() === 'tiny-oven-' + version) resolve(true);
      else if (performance.now() > until) reject(new Error(`kept: ${keys.join(', ')}`));
      else setTimeout(check, 100);
    };
    check();
  }), version);
}

const HOSTS = [
  { cacheControl: 'max-age=600', encoding: 'gzip' },
  { cacheControl: 'no-cache', encoding: null },
];

for (const { cacheControl, encoding } of HOSTS) {
  test(`behind Cache-Control: ${cacheControl}${encoding ? ', ' + encoding : ''}, each new release arrives whole on the start after the one that finds it`, async () => {
    const site = await serveSite(releases[0].dir, { cacheControl, encoding });
    const context = await browser.newContext({ ...PHONE, baseURL: site.url });
    try {
      let playing = await start(context);
      assert.deepEqual([playing.version, playing.error, playing.problems], [releases[0].version, null, []]);
      await keptRelease(playing.page, releases[0].version);
      await playing.page.close();
      for (let i = 1; i < releases.length; ++i) {
        site.root = releases[i].dir;
        const finding = await start(context);
        assert.deepEqual([finding.version, finding.error, finding.problems], [releases[i - 1].version, null, []], `the start that finds release ${i + 1}`);
        await keptRelease(finding.page, releases[i].version);
        await finding.page.close();

        const from = site.requests.length;
        playing = await start(context);
        assert.deepEqual([playing.version, playing.error, playing.problems], [releases[i].version, null, []], `the start after it`);
        // All of it from the kept release: the server is asked at most for the worker.
        assert.deepEqual(site.requests.slice(from).filter((r) => r !== '/sw.js'), []);
        await playing.page.close();
      }
    } finally {
      await context.close();
      await site.close();
    }
  });
}

// Run in the page before its scripts: the frame at which the page registers its worker and asks
// it to look for a new release, in window.__worker.
function watchWorkerCalls() {
  const calls = [];
  window.__worker = calls;
  const note = (what) => calls.push({ what, frames: window.tinyOven ? window.tinyOven.frames : -1 });
  const register = ServiceWorkerContainer.prototype.register;
  ServiceWorkerContainer.prototype.register = function (...args) {
    note('register');
    return register.apply(this, args);
  };
  const update = ServiceWorkerRegistration.prototype.update;
  ServiceWorkerRegistration.prototype.update = function (...args) {
    note('update');
    return update.apply(this, args);
  };
}

test('the worker comes once every file has arrived, never during the game\'s downloads; a later start asks it for a new release', async () => {
  const site = await serveSite(releases[0].dir);
  const context = await browser.newContext({ ...PHONE, baseURL: site.url });
  try {
    await context.addInitScript(watchWorkerCalls);
    const first = await start(context);
    await keptRelease(first.page, releases[0].version);
    assert.deepEqual(await evaluate(first.page, () => window.__worker.map((c) => [c.what, c.frames > 0])), [['register', true]]);
    const worker = site.requests.indexOf('/sw.js');
    const game = ['/page.js', '/tiny-oven.js', '/tiny-oven.wasm', ...packageFiles(releases[0].dir).map((f) => `/${f}`)].map((f) => site.requests.indexOf(`${f}?v=${releases[0].version}`));
    assert.ok(game.every((i) => i >= 0 && i < worker), `the worker came before the game: ${site.requests}`);
    await first.page.close();

    const again = await start(context);
    await waitFor(again.page, () => window.__worker.length === 2, null, 5000);
    assert.deepEqual(await evaluate(again.page, () => window.__worker.map((c) => [c.what, c.frames > 0])), [['register', true], ['update', true]]);
  } finally {
    await context.close();
    await site.close();
  }
});

test('a new release that comes cut short is not kept: the player keeps the whole old one until the host is mended', async () => {
  const [kept, next] = releases;
  const cutShort = { now: true };
  const site = await serveSite(kept.dir, {
    body: (path, bytes) => (cutShort.now && site.root === next.dir && path === `/${TITLE_PACKAGE}` ? bytes.subarray(0, bytes.length - 4096) : undefined),
  });
  const context = await browser.newContext({ ...PHONE, baseURL: site.url });
  try {
    const first = await start(context);
    await keptRelease(first.page, kept.version);
    await first.page.close();

    site.root = next.dir;
    const finding = await start(context);
    // The worker of the new release fetches it, finds the data short and gives up.
    await evaluate(finding.page, () => new Promise((resolve) => {
      const check = () => navigator.serviceWorker.getRegistration().then((r) => (r.installing ? setTimeout(check, 100) : resolve(true)));
      setTimeout(check, 100);
    }));
    assert.ok(site.requests.includes(`/${TITLE_PACKAGE}?v=${next.version}`), 'the new release was never fetched');
    assert.deepEqual(await evaluate(finding.page, () => caches.keys()), [`tiny-oven-${kept.version}`]);
    await finding.page.close();

    // Mended, the next start still plays the kept release and finds the new one whole.
    cutShort.now = false;
    const still = await start(context);
    assert.deepEqual([still.version, still.error], [kept.version, null]);
    await keptRelease(still.page, next.version);
    await still.page.close();
    const mended = await start(context);
    assert.deepEqual([mended.version, mended.error], [next.version, null]);
  } finally {
    await context.close();
    await site.close();
  }
});
