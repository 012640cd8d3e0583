// Whole games in Chromium, played in real time by the demo scripts through CDP mouse and touch
// events: the trace must be the one the e2e checker wants of that pizza, every step's picture
// must look like the headless runner's at the same pixel size, and on the phone the sound must
// start with the first press and play every effect of stage 1. A handheld asks for full screen
// once, a mouse never; a tablet held sideways shows the turn-me picture beside the game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';

import {
  audioState, checkTrace, countFullScreenAsks, effectsOfScene, firstFrame, frames, fullScreenAsks, inLeftMargin, openGame,
  playHeadless, readJsonLines, readTrace, turnMe, writeTrace,
} from './lib/game.mjs';
import { waitFor } from './lib/quiet.mjs';
import { outDir, repoPath } from './lib/paths.mjs';
import { comparePictures } from './lib/pictures.mjs';
import { scriptFrames } from './lib/frames.mjs';
import { play } from './lib/play.mjs';
import { servedGame } from './lib/setup.mjs';

// Shares of pixels that may differ from the headless picture (see lib/pictures.mjs): in any
// step, in the median step, and in each stage's first picture, taken at rest before any touch.
// Particles, pulses and doors caught mid-move land some frames apart in real time.
const MOST_DIFFERENT = 0.2;
const MEDIAN_DIFFERENT = 0.04;
const AT_REST_DIFFERENT = 0.025;

const GAMES = [
  { name: 'pizza1', title: 'pizza 1 at 768x1024 with the mouse', shape: { width: 768, height: 1024, scale: 1 }, input: 'mouse' },
  {
    name: 'pizza3',
    title: 'pizza 3 on a 9:16 phone with touch',
    shape: { width: 360, height: 640, scale: 2, touch: true },
    input: 'touch',
    sound: true,
  },
  {
    name: 'pizza2',
    title: 'pizza 2 on a tablet held sideways, with touch',
    shape: { width: 1180, height: 820, scale: 1, touch: true },
    input: 'touch',
    sideways: true,
  },
];

// The turn-me picture is the page's, over the canvas: the compared shots leave it out, so that
// every canvas pixel, the backdrop under the picture too, is held to the headless one.
const WITHOUT_TURN_ME = '#turn { visibility: hidden !important; }';

const env = servedGame();

// The first press, as the page's audio sees it once the press has had a frame (and the context
// a moment to resume), before the finger lifts.
function firstPressWatcher(page) {
  const watcher = { state: null };
  watcher.finger = async (step) => {
    if (step.kind !== 'down' || watcher.state) return;
    const unlocked = () => { const s = window.tinyOven.audio.state(); return s.context === 'running' && s.musicPlaying; };
    await waitFor(page, unlocked, null, 3000).catch(() => {});
    watcher.state = await audioState(page);
  };
  return watcher;
}

for (const g of GAMES) {
  test(`whole game: ${g.title}`, async (t) => {
    const dir = join(outDir, g.name);
    rmSync(dir, { recursive: true, force: true });
    const shots = join(dir, 'browser');
    mkdirSync(shots, { recursive: true });
    const scriptPath = repoPath(`resources/demo/${g.name}.txt`);
    const steps = scriptFrames(scriptPath);
    const pixelWidth = g.shape.width * g.shape.scale;
    const pixelHeight = g.shape.height * g.shape.scale;
    const headless = join(dir, 'headless');
    playHeadless(scriptPath, pixelWidth, pixelHeight, join(dir, 'headless.trace.jsonl'), headless);

    const { context, page, problems } = await openGame(env.browser, env.server.url, g.shape, { init: countFullScreenAsks });
    try {
      await firstFrame(page);
      const beforePress = await audioState(page);
      const press = firstPressWatcher(page);
      const sideways = [];
      const run = await play(page, steps, {
        input: g.input,
        hooks: {
          shot: async (name) => {
            await page.screenshot({ path: join(shots, `${name}.png`), scale: 'device', style: WITHOUT_TURN_ME });
            if (!g.sideways) return;
            sideways.push(await turnMe(page));
            // One picture of the page as the player sees it, to look at.
            if (sideways.length === 1) await page.screenshot({ path: join(dir, 'turn_me.png'), scale: 'device' });
          },
          finger: press.finger,
        },
      });
      const drawn = await frames(page);
      t.diagnostic(`${g.name}: ${run.seconds.toFixed(1)} s played (${(run.late / 1000).toFixed(1)} s behind the script), ` +
        `${run.moves} moves sent, ${run.reached} reached the page, ${run.shared} in a frame with another, ` +
        `${drawn} frames drawn (${(drawn / run.seconds).toFixed(0)} a second)`);
      const trace = await readTrace(page);
      const tracePath = join(dir, 'browser.trace.jsonl');
      writeTrace(tracePath, trace);
      const afterGame = await audioState(page);
      const asked = await fullScreenAsks(page);

      await t.test('the trace is a good game: scenes, host messages, sounds, no error, the title at the end', () => {
        const verdict = checkTrace(g.name, tracePath);
        assert.ok(verdict.ok, `${verdict.output}\n${problems.join('\n')}`);
      });
      await t.test('no page error', () => assert.deepEqual(problems.filter((p) => p.startsWith('page error')), []));
      await t.test('every move had a frame of its own', () => assert.equal(run.shared, 0));
      if (g.input === 'touch') {
        await t.test('the first touch lift asks for full screen, then for the screen upright, once', () => {
          assert.deepEqual(asked, { fullScreen: 1, locks: ['portrait'], now: true });
        });
      } else {
        await t.test('the mouse never takes the page full screen', () => {
          assert.deepEqual(asked, { fullScreen: 0, locks: [], now: false });
        });
      }
      if (g.sideways) {
        await t.test('the turn-me picture turns in the left margin at every step, and lets touches through', () => {
          assert.ok(sideways.length > 0);
          for (const state of sideways) {
            assert.ok(state.shown && state.turning, `not shown, or still: ${JSON.stringify(state)}`);
            assert.ok(inLeftMargin(state, g.shape), `outside the left margin: ${JSON.stringify(state.box)}`);
            assert.equal(state.pointerEvents, 'none');
          }
        });
      }

      if (g.sound) {
        await t.test('sound: the audio context runs from the first press, and the music with it', () => {
          assert.notEqual(beforePress.context, 'running', 'sound before any gesture');
          assert.equal(beforePress.musicPlaying, false);
          assert.deepEqual(press.state && [press.state.context, press.state.music, press.state.musicPlaying], ['running', 'BG.mp3', true]);
          assert.deepEqual([afterGame.context, afterGame.musicPlaying], ['running', true], 'the music plays on to the end');
        });
        await t.test('sound: every effect of stage 1 is started', () => {
          const stage1 = effectsOfScene(trace, 'Level_Screen_1');
          assert.deepEqual(stage1, effectsOfScene(readJsonLines(join(dir, 'headless.trace.jsonl')), 'Level_Screen_1'));
          for (const file of new Set(stage1)) {
            const traced = trace.filter((e) => e.type === 'effect' && e.file === file).length;
            assert.equal(afterGame.started[file], traced, `${file}: started by the page's audio as often as traced`);
          }
        });
      }

      await t.test('every step looks as headless', async () => {
        const names = steps.steps.filter((s) => s.kind === 'shot').map((s) => s.name);
        const figures = {};
        mkdirSync(join(dir, 'diff'), { recursive: true });
        for (const name of names) {
          figures[name] = await comparePictures(env.browser, join(shots, `${name}.png`), join(headless, `${name}.png`), join(dir, 'diff', `${name}.png`));
        }
        writeFileSync(join(dir, 'pictures.json'), JSON.stringify(figures, null, 1));
        const worst = names.map((n) => [n, figures[n].different]).sort((a, b) => b[1] - a[1]);
        const median = worst[Math.floor(worst.length / 2)][1];
        t.diagnostic(`${g.name} ${pixelWidth}x${pixelHeight}: pixels differing, worst first: ` +
          worst.slice(0, 6).map(([n, d]) => `${n} ${(100 * d).toFixed(2)}%`).join(', ') + `; median ${(100 * median).toFixed(2)}%`);
        assert.deepEqual(worst.filter(([, d]) => d > MOST_DIFFERENT), [], `pictures unlike headless (see ${join(dir, 'diff')})`);
        assert.ok(median <= MEDIAN_DIFFERENT, `most pictures unlike headless (see ${join(dir, 'diff')})`);
        const atRest = worst.filter(([n, d]) => /^stage\d_start$/.test(n) && d > AT_REST_DIFFERENT);
        assert.deepEqual(atRest, [], `a stage at rest unlike headless (see ${join(dir, 'diff')})`);
      });
    } finally {
      await context.close();
    }
  });
}
