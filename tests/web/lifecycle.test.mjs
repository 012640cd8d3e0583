// The page in the background and back, and offline after one visit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { scriptFrames, textFrames } from './lib/frames.mjs';
import { audioState, firstFrame, openGame, playHeadless, readJsonLines, readTrace, writeTrace } from './lib/game.mjs';
import { e2ePlan, outDir } from './lib/paths.mjs';
import { comparePictures } from './lib/pictures.mjs';
import { evaluate, waitFor } from './lib/quiet.mjs';
import { play } from './lib/play.mjs';
import { servedGame } from './lib/setup.mjs';

const DIR = join(outDir, 'lifecycle');

const env = servedGame();

// No headless browser can be sent to the background, so the page is told it is hidden as a
// browser tells it: document.hidden, visibilityState and a visibilitychange event.
function setHidden(page, hidden) {
  return evaluate(page, (hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange', { bubbles: true }));
  }, hidden);
}

// What a trace says happened, as the e2e checker reads it: sounds, scenes, host calls, pauses.
const course = (events) => events
  .filter((e) => ['scene', 'running', 'effect', 'music', 'effects', 'host', 'background', 'foreground'].includes(e.type))
  .map((e) => [e.type, e.name ?? e.file ?? e.action ?? e.method].filter(Boolean).join(' '));

// The e2e plan's own away-and-back game (pizza 1, away right after the flour lands), to the shot
// after the water: the script's text up to that line, for the browser and for headless alike.
function awayScript() {
  const path = join(DIR, 'away.txt');
  const run = spawnSync(e2ePlan, ['script', 'background', path, '--shots'], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const lines = readFileSync(path, 'utf8').split('\n');
  const end = lines.indexOf('shot stage1_water');
  writeFileSync(path, lines.slice(0, end + 1).join('\n') + '\n');
  return path;
}

test('background and foreground: sound pauses, game time stops, the game goes on where it was', async () => {
  mkdirSync(DIR, { recursive: true });
  const scriptPath = awayScript();
  const steps = scriptFrames(scriptPath);
  const { context, page, problems } = await openGame(env.browser, env.server.url, { width: 768, height: 1024 });
  try {
    await firstFrame(page);
    const away = {};
    const picture = (name) => page.screenshot({ path: join(DIR, `${name}.png`) });
    await play(page, steps, {
      hooks: {
        // The plan dumps the scene before going away and before coming back.
        dump: async () => {
          if (!away.before) away.before = await picture('before_away');
          else away.audio = await audioState(page);
        },
        background: () => setHidden(page, true),
        foreground: async () => {
          await setHidden(page, false);
          await waitFor(page, () => window.tinyOven.audio.state().musicPlaying, null, 3000).catch(() => {});
          away.back = await audioState(page);
          await picture('back');
        },
      },
    });
    const trace = await readTrace(page);
    writeTrace(join(DIR, 'browser.trace.jsonl'), trace);
    const headless = join(DIR, 'headless.trace.jsonl');
    playHeadless(scriptPath, 768, 1024, headless, join(DIR, 'headless'));

    assert.deepEqual(course(trace), course(readJsonLines(headless)), 'not the course of the headless game');
    const from = trace.find((e) => e.type === 'background');
    const back = trace.find((e) => e.type === 'foreground');
    assert.ok(back.t - from.t < 0.1, `game time went on while away: ${from.t} to ${back.t}`);
    assert.equal(away.audio.musicPlaying, false, 'the music plays on in the background');
    assert.equal(away.back.musicPlaying, true, 'the music does not come back');
    const moved = await comparePictures(env.browser, join(DIR, 'before_away.png'), join(DIR, 'back.png'), join(DIR, 'away_diff.png'));
    assert.ok(moved.different < 0.01, `${(100 * moved.different).toFixed(2)}% of the picture moved while away`);
    assert.deepEqual(problems.filter((p) => p.startsWith('page error')), []);
  } finally {
    await context.close();
  }
});

test('after one visit, a reload with the network cut still plays', async () => {
  const { context, page } = await openGame(env.browser, env.server.url, { width: 768, height: 1024 });
  try {
    await firstFrame(page);
    // The service worker has every file once it is active.
    await evaluate(page, () => navigator.serviceWorker.ready.then(() => true));
    await waitFor(page, () => navigator.serviceWorker.controller !== null, null, 10000).catch(() => {});
    const served = env.server.requests.length;
    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    await play(page, textFrames('wait 2.2\ntap 655 127\nwait 1.0\n'));
    const scenes = (await readTrace(page)).filter((e) => e.type === 'running').map((e) => e.name);
    assert.deepEqual(scenes, ['MainScreen', 'Level_Screen'], 'the title plays on to the pizza choice');
    // The browser's own update check of the worker goes past the emulated cut now and then; offline
    // for real it fails and changes nothing. Everything the game loads must come from the cache.
    const asked = env.server.requests.slice(served).filter((path) => path !== '/sw.js');
    assert.deepEqual(asked, [], 'the page asked the server while offline');
  } finally {
    await context.close();
  }
});
