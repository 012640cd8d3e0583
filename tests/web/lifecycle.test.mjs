// The page in the background and back, and offline after one visit.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { launch } from './lib/chromium.mjs';
import { audioState, firstFrame, openGame, readTrace, writeTrace } from './lib/game.mjs';
import { outDir, repoPath, webRoot } from './lib/paths.mjs';
import { comparePictures } from './lib/pictures.mjs';
import { evaluate, waitFor } from './lib/quiet.mjs';
import { play } from './lib/play.mjs';
import { parse, timeline, untilShot } from './lib/script.mjs';
import { serve } from './lib/serve.mjs';

const AWAY_SECONDS = 3;
const DIR = join(outDir, 'lifecycle');

let server;
let browser;
before(async () => {
  server = await serve(webRoot);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// No headless browser can be sent to the background, so the page is told it is hidden as a
// browser tells it: document.hidden, visibilityState and a visibilitychange event.
function setHidden(page, hidden) {
  return evaluate(page, (hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange', { bubbles: true }));
  }, hidden);
}

const kinds = (events) => events.map((e) => [e.type, e.action ?? e.file ?? e.name].filter(Boolean).join(' '));

test('background and foreground: sound pauses, game time stops, nothing moves', async () => {
  mkdirSync(DIR, { recursive: true });
  const scriptPath = repoPath('resources/demo/pizza1.txt');
  // Into stage 1, away right after the flour lands, back, and on until the water is due.
  const steps = untilShot(timeline(parse(readFileSync(scriptPath, 'utf8'), scriptPath)), 'stage1_water');
  const { context, page, problems } = await openGame(browser, server.url, { width: 768, height: 1024 });
  try {
    await firstFrame(page);
    const away = {};
    await play(page, steps, {
      hooks: {
        shot: async (name) => {
          if (name !== 'stage1_flour') return;
          await setHidden(page, true);
          await page.screenshot({ path: join(DIR, 'away_first.png') });
          away.audio = await audioState(page);
          await sleep(AWAY_SECONDS * 1000);
          await page.screenshot({ path: join(DIR, 'away_last.png') });
          await setHidden(page, false);
          await waitFor(page, () => window.tinyOven.audio.state().musicPlaying, null, 3000).catch(() => {});
          away.back = await audioState(page);
        },
      },
    });
    const trace = await readTrace(page);
    writeTrace(join(DIR, 'browser.trace.jsonl'), trace);

    const from = trace.findIndex((e) => e.type === 'background');
    assert.ok(from >= 0, 'no background event');
    assert.deepEqual(kinds(trace.slice(from).filter((e) => e.type !== 'log' && e.type !== 'syslog').slice(0, 6)), [
      'background', 'music pause', 'effects pause_all', 'foreground', 'music resume', 'effects resume_all',
    ]);
    const back = trace.findIndex((e) => e.type === 'foreground');
    assert.ok(trace[back].t - trace[from].t < 0.1, `game time went on while away: ${trace[from].t} to ${trace[back].t}`);

    const done = trace.findIndex((e, i) => i > back && e.type === 'effect' && e.file === 'Complete.mp3');
    assert.ok(done > back, 'the pour did not go on after coming back');

    assert.equal(away.audio.musicPlaying, false, 'the music plays on in the background');
    assert.equal(away.back.musicPlaying, true, 'the music does not come back');
    const still = await comparePictures(browser, join(DIR, 'away_first.png'), join(DIR, 'away_last.png'), join(DIR, 'away_diff.png'));
    assert.ok(still.different < 0.002, `${(100 * still.different).toFixed(2)}% of the picture moved while away`);
    assert.deepEqual(problems.filter((p) => p.startsWith('page error')), []);
  } finally {
    await context.close();
  }
});

test('after one visit, a reload with the network cut still plays', async () => {
  const { context, page } = await openGame(browser, server.url, { width: 768, height: 1024 });
  try {
    await firstFrame(page);
    // The service worker has every file once it is active.
    await evaluate(page, () => navigator.serviceWorker.ready.then(() => true));
    await waitFor(page, () => navigator.serviceWorker.controller !== null, null, 10000).catch(() => {});
    const served = server.requests.length;
    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    await play(page, timeline(parse('wait 2.2\ntap 655 127\nwait 1.0')));
    const scenes = (await readTrace(page)).filter((e) => e.type === 'running').map((e) => e.name);
    assert.deepEqual(scenes, ['MainScreen', 'Level_Screen'], 'the title plays on to the pizza choice');
    assert.deepEqual(server.requests.slice(served), [], 'the page asked the server while offline');
  } finally {
    await context.close();
  }
});
