// A page wider than 3:4: the game in its centred column with the backdrop beside it; on a
// handheld held sideways, the turn-me picture in the left margin, and only while the game runs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { scriptFrames } from './lib/frames.mjs';
import { countFullScreenAsks, firstFrame, fullScreenAsks, inLeftMargin, openGame, playHeadless, sideMargin, turnMe } from './lib/game.mjs';
import { outDir } from './lib/paths.mjs';
import { comparePictures, pixelsAt } from './lib/pictures.mjs';
import { play } from './lib/play.mjs';
import { evaluate, waitFor } from './lib/quiet.mjs';
import { servedGame } from './lib/setup.mjs';

const DIR = join(outDir, 'layout');
// The title once its play button is in, as the demo games take it.
const TITLE = 'wait 2.2\nshot title\n';
// The title's falling particles, its bobbing name and its play button land some frames apart in
// real time (4 to 5% of the column); the column 4 pixels off is 10%.
const TITLE_DIFFERENT = 0.08;

const env = servedGame();

test('a desktop page wider than 3:4: the title in its column, the backdrop beside it, no turn-me, no full screen', async (t) => {
  rmSync(DIR, { recursive: true, force: true });
  mkdirSync(DIR, { recursive: true });
  const shape = { width: 1280, height: 800, scale: 1 };
  const scriptPath = join(DIR, 'title.txt');
  writeFileSync(scriptPath, TITLE);
  playHeadless(scriptPath, shape.width, shape.height, join(DIR, 'headless.trace.jsonl'), join(DIR, 'headless'));
  const { context, page, problems } = await openGame(env.browser, env.server.url, shape, { init: countFullScreenAsks });
  try {
    await firstFrame(page);
    const shot = join(DIR, 'title.png');
    await play(page, scriptFrames(scriptPath), { hooks: { shot: () => page.screenshot({ path: shot }) } });

    const margin = sideMargin(shape);
    const column = { x: margin, y: 0, width: shape.width - 2 * margin, height: shape.height };
    assert.deepEqual([column.x, column.width], [340, 600]);
    const seen = await comparePictures(env.browser, shot, join(DIR, 'headless', 'title.png'), join(DIR, 'column_diff.png'), { region: column });
    t.diagnostic(`the column: ${(100 * seen.different).toFixed(2)}% of its pixels unlike headless`);
    assert.ok(seen.different <= TITLE_DIFFERENT, `the column is ${(100 * seen.different).toFixed(2)}% unlike headless (see ${DIR})`);

    // A few points of each margin, top to bottom: the wall and its bunting, not black bars.
    for (const [side, xs] of [['left', [20, 170, 320]], ['right', [960, 1110, 1260]]]) {
      const points = xs.flatMap((x) => [10, 40, 200, 420, 640, 790].map((y) => [x, y]));
      const colours = await pixelsAt(env.browser, shot, points);
      const dark = colours.filter((c) => Math.max(...c) < 40);
      assert.deepEqual(dark, [], `near-black pixels in the ${side} margin`);
      const spread = [0, 1, 2].map((i) => Math.max(...colours.map((c) => c[i])) - Math.min(...colours.map((c) => c[i])));
      assert.ok(Math.max(...spread) > 40, `the ${side} margin is all one colour: ${JSON.stringify(colours[0])}`);
    }

    assert.equal((await turnMe(page)).shown, false, 'the turn-me picture on a desktop');
    await page.mouse.click(640, 400);
    await page.mouse.click(100, 400);
    await page.waitForTimeout(300);
    assert.deepEqual(await fullScreenAsks(page), { fullScreen: 0, locks: [], now: false });
    assert.deepEqual(problems.filter((p) => p.startsWith('page error')), []);
  } finally {
    await context.close();
  }
});

const HANDHELDS = [
  { what: 'a phone held sideways shows it in the left margin', shape: { width: 844, height: 390 }, shown: true },
  { what: 'a phone held upright does not', shape: { width: 390, height: 844 }, shown: false },
  // (410 - 400 * 3/4) / 2 = 55 pixels: too little room to read it.
  { what: 'a margin of 55 pixels is too thin for it', shape: { width: 410, height: 400 }, shown: false },
];

for (const h of HANDHELDS) {
  test(`the turn-me picture: ${h.what}`, async () => {
    const shape = { ...h.shape, scale: 1, touch: true };
    const whileLoading = () => {
      // (A quick start may be past the loading pizza already, its files preloaded: nothing to see then.)
      document.addEventListener('DOMContentLoaded', () => {
        const loading = !document.getElementById('loading').hidden;
        window.__loadingTurnMe = loading ? getComputedStyle(document.getElementById('turn')).display : 'none';
      });
    };
    const { context, page, problems } = await openGame(env.browser, env.server.url, shape, { init: whileLoading });
    try {
      await firstFrame(page);
      assert.equal(await evaluate(page, () => window.__loadingTurnMe), 'none', 'shown over the loading bar');
      const running = await turnMe(page);
      assert.equal(running.shown, h.shown, JSON.stringify(running));
      if (!h.shown) return;
      assert.ok(inLeftMargin(running, shape), JSON.stringify(running.box));
      assert.equal(running.pointerEvents, 'none');
      assert.ok(running.turning, 'the picture stands still');
      // A game that stops shows its message alone.
      await evaluate(page, () => { window.dispatchEvent(new ErrorEvent('error', { message: 'stopped for the test' })); });
      await waitFor(page, () => !document.getElementById('message').hidden, null, 3000);
      assert.equal((await turnMe(page)).shown, false, 'shown over the error message');
      assert.deepEqual(problems.filter((p) => p.startsWith('page error')), []);
    } finally {
      await context.close();
    }
  });
}
