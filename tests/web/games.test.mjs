// Whole games in Chromium, played in real time by the demo scripts through CDP mouse and touch
// events: the trace must be the one the e2e checker wants of that pizza, and every step's
// picture must look like the headless runner's at the same pixel size.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';

import { launch } from './lib/chromium.mjs';
import { checkTrace, firstFrame, openGame, playHeadless, readTrace, writeTrace } from './lib/game.mjs';
import { outDir, repoPath, webRoot } from './lib/paths.mjs';
import { comparePictures } from './lib/pictures.mjs';
import { play } from './lib/play.mjs';
import { parse, timeline } from './lib/script.mjs';
import { serve } from './lib/serve.mjs';

// At most this share of any step's pixels may differ (by more than the channel tolerance) from
// the headless picture, and at most the second share in the median step: particles, pulses and
// doors caught mid-move land a few frames apart in real time, and WebGL filters where the
// software renderer copies.
const MOST_DIFFERENT = 0.15;
const MEDIAN_DIFFERENT = 0.03;

const GAMES = [
  { name: 'pizza1', title: 'pizza 1 at 768x1024 with the mouse', shape: { width: 768, height: 1024, scale: 1 }, input: 'mouse' },
  {
    name: 'pizza3',
    title: 'pizza 3 on a 9:16 phone with touch',
    shape: { width: 360, height: 640, scale: 2, touch: true },
    input: 'touch',
  },
];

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

for (const g of GAMES) {
  test(`whole game: ${g.title}`, async (t) => {
    const dir = join(outDir, g.name);
    rmSync(dir, { recursive: true, force: true });
    const shots = join(dir, 'browser');
    mkdirSync(shots, { recursive: true });
    const scriptPath = repoPath(`resources/demo/${g.name}.txt`);
    const steps = timeline(parse(readFileSync(scriptPath, 'utf8'), scriptPath));

    const { context, page, problems } = await openGame(browser, server.url, g.shape);
    try {
      await firstFrame(page);
      const run = await play(page, steps, {
        input: g.input,
        hooks: { shot: (name) => page.screenshot({ path: join(shots, `${name}.png`), scale: 'device' }) },
      });
      const frames = await page.evaluate(() => window.tinyOven.frames);
      t.diagnostic(`${g.name}: ${run.seconds.toFixed(1)} s played (${(run.late / 1000).toFixed(1)} s behind the script), ` +
        `${run.moves} moves, ${frames} frames drawn (${(frames / run.seconds).toFixed(0)} a second)`);
      const tracePath = join(dir, 'browser.trace.jsonl');
      writeTrace(tracePath, await readTrace(page));

      await t.test('the trace is a good game: scenes, host messages, sounds, no error, the title at the end', () => {
        const verdict = checkTrace(g.name, tracePath);
        assert.ok(verdict.ok, `${verdict.output}\n${problems.join('\n')}`);
      });
      await t.test('no page error', () => assert.deepEqual(problems.filter((p) => p.startsWith('page error')), []));
      await t.test('every step looks as headless', async () => {
        const pixelWidth = g.shape.width * g.shape.scale;
        const pixelHeight = g.shape.height * g.shape.scale;
        const headless = join(dir, 'headless');
        playHeadless(scriptPath, pixelWidth, pixelHeight, join(dir, 'headless.trace.jsonl'), headless);
        const names = steps.steps.filter((s) => s.kind === 'shot').map((s) => s.name);
        const figures = {};
        mkdirSync(join(dir, 'diff'), { recursive: true });
        for (const name of names) {
          figures[name] = await comparePictures(browser, join(shots, `${name}.png`), join(headless, `${name}.png`), join(dir, 'diff', `${name}.png`));
        }
        writeFileSync(join(dir, 'pictures.json'), JSON.stringify(figures, null, 1));
        const worst = names.map((n) => [n, figures[n].different]).sort((a, b) => b[1] - a[1]);
        t.diagnostic(`${g.name} ${pixelWidth}x${pixelHeight}: pixels differing, worst first: ` +
          worst.slice(0, 6).map(([n, d]) => `${n} ${(100 * d).toFixed(2)}%`).join(', ') +
          `; median ${(100 * worst[Math.floor(worst.length / 2)][1]).toFixed(2)}%`);
        const bad = worst.filter(([, d]) => d > MOST_DIFFERENT);
        assert.deepEqual(bad, [], `pictures unlike headless (see ${join(dir, 'diff')})`);
        assert.ok(worst[Math.floor(worst.length / 2)][1] <= MEDIAN_DIFFERENT, `most pictures unlike headless (see ${join(dir, 'diff')})`);
      });
    } finally {
      await context.close();
    }
  });
}
