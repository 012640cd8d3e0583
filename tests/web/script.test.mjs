// The JavaScript reader of the script language: the same errors and the same frame counts as the
// headless runner, and design points mapped onto the page as the game maps them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { parse, timeline } from './lib/script.mjs';
import { designToPage } from './lib/view.mjs';
import { repoPath } from './lib/paths.mjs';

test('bad lines are refused with the file, the line and what is wrong', () => {
  const cases = [
    ['jump 1 2', "s:1: unknown command 'jump'"],
    ['wait', 's:1: wait takes 1 number, got 0'],
    ['tap 1', 's:1: tap takes 2 numbers, got 1'],
    ['wait soon', "s:1: wait: 'soon' is not a number"],
    ['wait -1', 's:1: wait: time in seconds must not be negative'],
    ['wait inf', "s:1: wait: 'inf' is not a number"],
    ['down 1 1\ncircle 1 1 -3 1', 's:2: circle: radius must not be negative'],
    ['move 1 2', 's:1: no finger is down'],
    ['down 1 1\n\n# hold\ntap 2 2', 's:4: the finger is already down'],
    ['up', 's:1: no finger is down to lift'],
    ['shot ../x', "s:1: shot name '../x' must be"],
    ['shot', 's:1: shot takes one picture name'],
  ];
  for (const [text, message] of cases) {
    assert.throws(() => parse(text, 's'), (e) => e.message.startsWith(message), text);
  }
});

test('comments, blanks, signs and negative points are read', () => {
  const commands = parse('# a game\n\n  tap -5 +7   # corner\r\nwait .5\n', 's');
  assert.deepEqual(commands.map((c) => [c.op, c.args, c.line]), [
    ['tap', [-5, 7], 3],
    ['wait', [0.5], 4],
  ]);
});

test('every finger event takes one frame, as headless', () => {
  const { steps, frames } = timeline(parse('wait 1\ndown 0 0\nglide 60 0 0.05\nup\nshot a\ntap 5 6\nbackground\nwait 0.5\nforeground'));
  assert.deepEqual(steps.map((s) => [s.frame, s.kind, s.x, s.y]), [
    [60, 'down', 0, 0],
    [61, 'move', 20, 0],
    [62, 'move', 40, 0],
    [63, 'move', 60, 0],
    [64, 'up', 60, 0],
    [65, 'shot', undefined, undefined],
    [65, 'down', 5, 6],
    [66, 'up', 5, 6],
    [67, 'background', undefined, undefined],
    [97, 'foreground', undefined, undefined],
  ]);
  assert.equal(frames, 97);
});

test('a glide of no frames is one move; a circle turns once a second from due right', () => {
  const { steps } = timeline(parse('down 10 10\nglide 20 20 0.001\ncircle 100 100 10 0.5\nup'));
  assert.deepEqual(steps[1], { frame: 1, kind: 'move', x: 20, y: 20, line: 2 });
  const circle = steps.filter((s) => s.line === 3);
  assert.equal(circle.length, 31);
  assert.deepEqual([circle[0].x, circle[0].y], [110, 100]);
  const near = (s, x, y) => Math.abs(s.x - x) < 1e-9 && Math.abs(s.y - y) < 1e-9;
  assert.ok(near(circle[15], 100, 110) && near(circle[30], 90, 100), 'a quarter turn up, then half a turn');
});

test('a drag is down, glide, up at the glide end', () => {
  const { steps } = timeline(parse('drag 0 0 30 0 0.05'));
  assert.deepEqual(steps.map((s) => [s.kind, s.x]), [['down', 0], ['move', 10], ['move', 20], ['move', 30], ['up', 30]]);
});

test('the demo games read and last as long as headless plays them', () => {
  for (const pizza of [1, 2, 3, 4]) {
    const { frames, steps } = timeline(parse(readFileSync(repoPath(`resources/demo/pizza${pizza}.txt`), 'utf8')));
    assert.ok(frames > 60 * 60 && frames < 60 * 300, `pizza ${pizza}: ${frames} frames`);
    assert.equal(steps.filter((s) => s.kind === 'down').length, steps.filter((s) => s.kind === 'up').length);
  }
});

test('design points land where the game puts them, on any canvas shape', () => {
  const cases = [
    // 768 x 1024 at one pixel a CSS pixel: design points are pixels, y turned over.
    [{ x: 655, y: 127 }, { left: 0, top: 0, width: 768, height: 1024, pixelWidth: 768, pixelHeight: 1024 }, { x: 655, y: 897 }],
    // A 9:16 phone at two pixels a CSS pixel: the height fits 1024, the width shows 576 points.
    [{ x: 768, y: 0 }, { left: 0, top: 0, width: 360, height: 640, pixelWidth: 720, pixelHeight: 1280 }, { x: 360, y: 640 }],
    [{ x: 384, y: 512 }, { left: 0, top: 0, width: 360, height: 640, pixelWidth: 720, pixelHeight: 1280 }, { x: 180, y: 320 }],
    // A 1180 x 820 tablet held sideways: the 3:4 column in the middle, 615 pixels wide.
    [{ x: 0, y: 0 }, { left: 0, top: 0, width: 1180, height: 820, pixelWidth: 1180, pixelHeight: 820 }, { x: 282.5, y: 820 }],
    [{ x: 768, y: 1024 }, { left: 0, top: 0, width: 1180, height: 820, pixelWidth: 1180, pixelHeight: 820 }, { x: 897.5, y: 0 }],
    // A canvas placed lower on the page.
    [{ x: 0, y: 1024 }, { left: 10, top: 20, width: 768, height: 1024, pixelWidth: 768, pixelHeight: 1024 }, { x: 10, y: 20 }],
  ];
  for (const [point, canvas, expected] of cases) {
    const got = designToPage(point, canvas);
    assert.ok(Math.abs(got.x - expected.x) < 1e-6 && Math.abs(got.y - expected.y) < 1e-6, `${JSON.stringify(point)} -> ${JSON.stringify(got)}`);
  }
});
