// Whole games in Chromium, played by the demo scripts through CDP mouse and touch events.
// Three play on the page's steady clock (?clock=steady): every step meets the game at the tick
// the headless runner meets it at, so the trace has the headless sounds, scenes and host calls
// at the same game times, and every step's picture is the headless one but for what WebGL and
// the software renderer draw differently. Their frames do not hang on the machine's speed, so
// they play side by side. One plays on the phone in real time, the clock players get: a good
// game, every move in a frame of its own, and the sound from the first lift with every effect
// of stage 1. A handheld asks for full screen once, a mouse never; a tablet held sideways shows
// the turn-me picture beside the game.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';

import {
  audioState, checkTrace, checkTraceTimes, countFullScreenAsks, effectsOfScene, firstFrame, frames, fullScreenAsks,
  inLeftMargin, openGame, playHeadless, readJsonLines, readTrace, turnMe, writeTrace,
} from './lib/game.mjs';
import { waitFor } from './lib/quiet.mjs';
import { outDir, repoPath } from './lib/paths.mjs';
import { comparePictures } from './lib/pictures.mjs';
import { scriptFrames } from './lib/frames.mjs';
import { play, playSteady } from './lib/play.mjs';
import { servedGame } from './lib/setup.mjs';

// Shares of pixels that may differ from the headless picture (see lib/pictures.mjs) on the
// steady clock, in any step and in the median step. The frames are the headless ones (the
// trace's times say so), so what differs is how WebGL and the software renderer draw. Where a
// canvas pixel is a design point, almost nothing: at most 0.24%, median 0.02%. Scaled, the
// outlines of every picture blur apart by a pixel: at most 1.23% (median 0.62%) on the phone
// (1.25 pixels a point), 0.89% (0.49%) on the tablet (0.8). The limits leave a margin over that.
const DIFFERENT_UNSCALED = { most: 0.005, median: 0.001 };
const DIFFERENT_SCALED = { most: 0.02, median: 0.01 };

const PHONE = { width: 360, height: 640, scale: 2, touch: true };

const STEADY_GAMES = [
  {
    name: 'pizza1',
    title: 'pizza 1 at 768x1024 with the mouse',
    shape: { width: 768, height: 1024, scale: 1 },
    input: 'mouse',
    different: DIFFERENT_UNSCALED,
  },
  { name: 'pizza3', title: 'pizza 3 on a 9:16 phone with touch', shape: PHONE, input: 'touch', different: DIFFERENT_SCALED },
  {
    name: 'pizza2',
    title: 'pizza 2 on a tablet held sideways, with touch',
    shape: { width: 1180, height: 820, scale: 1, touch: true },
    input: 'touch',
    sideways: true,
    different: DIFFERENT_SCALED,
  },
];

// In real time every frame is drawn, in software here: at one pixel a CSS pixel a game takes 290 s
// of CPU, at two 620 s, more than two cores give in its 155 s.
const REAL_TIME_GAME = {
  name: 'pizza4',
  title: 'pizza 4 on a 9:16 phone with touch',
  shape: { ...PHONE, scale: 1 },
  input: 'touch',
};

// The turn-me picture is the page's, over the canvas: the compared shots leave it out, so that
// every canvas pixel, the backdrop under it too, is held to the headless one.
const WITHOUT_TURN_ME = '#turn { visibility: hidden !important; }';

const env = servedGame();

// A game's folder, script and headless run, and its page opened with `query`.
async function openWholeGame(g, query) {
  const dir = join(outDir, g.name);
  rmSync(dir, { recursive: true, force: true });
  const shots = join(dir, 'browser');
  mkdirSync(shots, { recursive: true });
  const scriptPath = repoPath(`resources/demo/${g.name}.txt`);
  const pixelWidth = g.shape.width * g.shape.scale;
  const pixelHeight = g.shape.height * g.shape.scale;
  const headless = join(dir, 'headless');
  const headlessTrace = join(dir, 'headless.trace.jsonl');
  playHeadless(scriptPath, pixelWidth, pixelHeight, headlessTrace, headless);
  const opened = await openGame(env.browser, env.server.url, g.shape, { query, init: countFullScreenAsks });
  return { ...opened, dir, shots, headless, headlessTrace, timeline: scriptFrames(scriptPath), size: `${pixelWidth}x${pixelHeight}` };
}

// The page's trace, written beside the headless one.
async function keepTrace(game) {
  const trace = await readTrace(game.page);
  const path = join(game.dir, 'browser.trace.jsonl');
  writeTrace(path, trace);
  return { trace, path };
}

async function fullScreenTest(t, g, asked) {
  if (g.input === 'touch') {
    await t.test('the first touch lift asks for full screen, then for the screen upright, once', () => {
      assert.deepEqual(asked, { fullScreen: 1, locks: ['portrait'], now: true });
    });
  } else {
    await t.test('the mouse never takes the page full screen', () => {
      assert.deepEqual(asked, { fullScreen: 0, locks: [], now: false });
    });
  }
}

describe('whole games on the steady clock, side by side', { concurrency: true }, () => {
  for (const g of STEADY_GAMES) {
    test(g.title, async (t) => {
      const game = await openWholeGame(g, '?trace&clock=steady');
      const { page, problems, dir, shots } = game;
      try {
        await firstFrame(page);
        const sideways = [];
        const run = await playSteady(page, game.timeline, {
          input: g.input,
          hooks: {
            shot: async (name) => {
              await page.screenshot({ path: join(shots, `${name}.png`), scale: 'device', style: WITHOUT_TURN_ME });
              if (!g.sideways) return;
              sideways.push(await turnMe(page));
              // One picture of the page as the player sees it, to look at.
              if (sideways.length === 1) await page.screenshot({ path: join(dir, 'turn_me.png'), scale: 'device' });
            },
          },
        });
        t.diagnostic(`${g.name}: ${run.ticks} ticks in ${run.seconds.toFixed(1)} s (${(run.ticks / run.seconds).toFixed(0)} a second), ` +
          `${run.moves} finger events, each at its frame`);
        const { path: tracePath } = await keepTrace(game);
        const asked = await fullScreenAsks(page);

        await t.test('the trace is a good game, its sounds, scenes and host messages at the headless game times', () => {
          const verdict = checkTraceTimes(g.name, tracePath, game.headlessTrace);
          assert.ok(verdict.ok, `${verdict.output}\n${problems.join('\n')}`);
        });
        await t.test('no page error', () => assert.deepEqual(problems.filter((p) => p.startsWith('page error')), []));
        await fullScreenTest(t, g, asked);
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
        await t.test('every step looks as headless', async () => {
          const names = game.timeline.steps.filter((s) => s.kind === 'shot').map((s) => s.name);
          const figures = {};
          mkdirSync(join(dir, 'diff'), { recursive: true });
          for (const name of names) {
            figures[name] = await comparePictures(env.browser, join(shots, `${name}.png`), join(game.headless, `${name}.png`), join(dir, 'diff', `${name}.png`));
          }
          writeFileSync(join(dir, 'pictures.json'), JSON.stringify(figures, null, 1));
          const worst = names.map((n) => [n, figures[n].different]).sort((a, b) => b[1] - a[1]);
          const median = worst[Math.floor(worst.length / 2)][1];
          t.diagnostic(`${g.name} ${game.size}: pixels differing, worst first: ` +
            worst.slice(0, 6).map(([n, d]) => `${n} ${(100 * d).toFixed(3)}%`).join(', ') + `; median ${(100 * median).toFixed(3)}%`);
          assert.deepEqual(worst.filter(([, d]) => d > g.different.most), [], `pictures unlike headless (see ${join(dir, 'diff')})`);
          assert.ok(median <= g.different.median, `most pictures unlike headless (see ${join(dir, 'diff')})`);
        });
      } finally {
        await game.context.close();
      }
    });
  }
});

// The first lift (browsers let a finger start sound only there), as the page's audio sees it
// once the context has had a moment to resume.
function firstLiftWatcher(page) {
  const watcher = { state: null };
  watcher.finger = async (step) => {
    if (step.kind !== 'up' || watcher.state) return;
    const unlocked = () => { const s = window.tinyOven.audio.state(); return s.context === 'running' && s.musicPlaying; };
    await waitFor(page, unlocked, null, 3000).catch(() => {});
    watcher.state = await audioState(page);
  };
  return watcher;
}

test(`whole game in real time: ${REAL_TIME_GAME.title}`, async (t) => {
  const g = REAL_TIME_GAME;
  const game = await openWholeGame(g, '?trace');
  const { page, problems } = game;
  try {
    await firstFrame(page);
    const beforeTouch = await audioState(page);
    const lift = firstLiftWatcher(page);
    const run = await play(page, game.timeline, { input: g.input, hooks: { finger: lift.finger } });
    const drawn = await frames(page);
    t.diagnostic(`${g.name}: ${run.seconds.toFixed(1)} s played (${(run.late / 1000).toFixed(1)} s behind the script), ` +
      `${run.moves} moves sent, ${run.reached} reached the page, ${run.shared} in a frame with another, ` +
      `${drawn} frames drawn (${(drawn / run.seconds).toFixed(0)} a second)`);
    const { trace, path: tracePath } = await keepTrace(game);
    const afterGame = await audioState(page);
    const asked = await fullScreenAsks(page);

    await t.test('the trace is a good game: scenes, host messages, sounds, no error, the title at the end', () => {
      const verdict = checkTrace(g.name, tracePath);
      assert.ok(verdict.ok, `${verdict.output}\n${problems.join('\n')}`);
    });
    await t.test('no page error', () => assert.deepEqual(problems.filter((p) => p.startsWith('page error')), []));
    await t.test('every move had a frame of its own', () => assert.equal(run.shared, 0));
    await fullScreenTest(t, g, asked);
    await t.test('sound: the audio context runs from the first lift, and the music with it', () => {
      assert.notEqual(beforeTouch.context, 'running', 'sound before any gesture');
      assert.equal(beforeTouch.musicPlaying, false);
      assert.deepEqual(lift.state && [lift.state.context, lift.state.music, lift.state.musicPlaying], ['running', 'BG.mp3', true]);
      assert.deepEqual([afterGame.context, afterGame.musicPlaying], ['running', true], 'the music plays on to the end');
    });
    await t.test('sound: every effect of stage 1 is started', () => {
      const stage1 = effectsOfScene(trace, 'Level_Screen_1');
      assert.deepEqual(stage1, effectsOfScene(readJsonLines(game.headlessTrace), 'Level_Screen_1'));
      for (const file of new Set(stage1)) {
        const traced = trace.filter((e) => e.type === 'effect' && e.file === file).length;
        assert.equal(afterGame.started[file], traced, `${file}: started by the page's audio as often as traced`);
      }
    });
  } finally {
    await game.context.close();
  }
});
