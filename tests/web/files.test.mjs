// The game's files come in play order: the title is drawn from its own package while the rest
// still download; a scene whose package is late waits behind the turning pizza and starts the
// moment it arrives; the music starts when its file is there. A package that cannot be had is
// said only when a scene waits for it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { launch } from './lib/chromium.mjs';
import { failureScreen, plainSentenceProblem, pressRetry } from './lib/failure.mjs';
import { audioState, firstFrame, frames, readTrace, watchPage } from './lib/game.mjs';
import { outDir, TITLE_PACKAGE, webRoot } from './lib/paths.mjs';
import { canvasBox } from './lib/play.mjs';
import { evaluate, waitFor } from './lib/quiet.mjs';
import { serveSite } from './lib/serve.mjs';
import { designToPage } from './lib/view.mjs';

const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The title's play button, in by 2 s of the game.
const PLAY_BUTTON = { x: 655, y: 127 };
const BUTTON_IN = 180;
const OUT = join(outDir, 'files');

let browser;
before(async () => {
  browser = await launch();
  mkdirSync(OUT, { recursive: true });
});
after(() => browser?.close());

const runningScenes = (trace) => trace.filter((e) => e.type === 'running').map((e) => e.name);

test('the title plays while the rest is held back; the pizza choice waits behind the pizza and comes with its files, the music with its own', async () => {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  const later = (path) => /^\/tiny-oven-.+\.data$/.test(path) && path !== `/${TITLE_PACKAGE}`;
  const site = await serveSite(webRoot, { hold: (path) => (later(path) ? released : null) });
  const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    const problems = watchPage(page);
    await page.goto(site.url + '?trace');
    await firstFrame(page);
    await waitFor(page, (n) => window.tinyOven.frames >= n, BUTTON_IN);
    const here = () => evaluate(page, () => window.tinyOven.files.packages.filter((p) => p.here).map((p) => p.group));
    assert.deepEqual(await here(), ['MainScreen'], 'the title waited for more than its own files');

    // The child taps play before the pizza choice's files are there.
    const cdp = await context.newCDPSession(page);
    const at = designToPage(PLAY_BUTTON, await canvasBox(page));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 0 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFor(page, () => window.tinyOven.trace.some((e) => e.type === 'running' && e.name === 'Waiting'), null, 10000);
    // A while behind the turning pizza: nothing else starts, the music waits for its file.
    await waitFor(page, (n) => window.tinyOven.frames >= n, (await evaluate(page, () => window.tinyOven.frames)) + 60);
    await page.screenshot({ path: join(OUT, 'waiting.png') });
    const waiting = await audioState(page);
    assert.deepEqual(runningScenes(await readTrace(page)), ['MainScreen', 'Waiting']);
    assert.equal(waiting.context, 'running', 'the tap did not let the sound out');
    assert.equal(waiting.music, 'BG.mp3');
    assert.equal(waiting.musicPlaying, false, 'music without its file');

    release();
    await waitFor(page, () => window.tinyOven.trace.some((e) => e.type === 'running' && e.name === 'Level_Screen'), null, 10000);
    await waitFor(page, () => window.tinyOven.audio.state().musicPlaying, null, 10000);
    await waitFor(page, () => window.tinyOven.files.allHere, null, 10000);
    const trace = await readTrace(page);
    assert.deepEqual(runningScenes(trace), ['MainScreen', 'Waiting', 'Level_Screen']);
    assert.deepEqual(trace.filter((e) => e.type === 'error'), []);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await site.close();
  }
});

test('a package that cannot be had: the title plays on while it is asked for again; the scene that needs it says so, with the retry button', async () => {
  const broken = { now: true };
  const choice = '/tiny-oven-Level_Screen.data';
  const site = await serveSite(webRoot, { fail: (path) => (broken.now && path === choice ? 'missing' : null) });
  const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    await page.goto(site.url + '?trace');
    await firstFrame(page);
    // Three failures (2 s, then 4 s apart) and the child still plays: nothing is said.
    await waitFor(page, () => window.tinyOven.files.packages[1].failures >= 3, null, 20000);
    const playing = await frames(page);
    await waitFor(page, (n) => window.tinyOven.frames >= n, playing + 30);
    assert.equal(await evaluate(page, () => window.tinyOven.error), null, 'said while nothing waited for it');

    const cdp = await context.newCDPSession(page);
    const at = designToPage(PLAY_BUTTON, await canvasBox(page));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 0 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const shown = await failureScreen(page);
    assert.match(shown.sentence, /could not download/);
    assert.equal(plainSentenceProblem(shown.sentence), null);
    assert.ok(shown.button.shown && shown.button.round, JSON.stringify(shown.button));

    broken.now = false;
    await pressRetry(page);
    await firstFrame(page);
    await waitFor(page, () => window.tinyOven.files.allHere, null, 20000);
  } finally {
    await context.close();
    await site.close();
  }
});
