// The frames the browser plays come from the headless executable (tiny-oven --frames-json): the
// same reader, the same errors and the same clock as a headless run; and design points mapped
// onto the page as the game maps them. The reader's own cases are in tests/platform/test_script.cpp.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { ScriptError, scriptFrames, textFrames } from './lib/frames.mjs';
import { playHeadless, readJsonLines } from './lib/game.mjs';
import { outDir, repoPath } from './lib/paths.mjs';
import { designToPage } from './lib/view.mjs';

test('a bad script is refused with the file, the line and what is wrong', () => {
  const cases = [
    ['jump 1 2', "s.txt:1: unknown command 'jump'"],
    ['wait -1', 's.txt:1: wait: time in seconds must not be negative'],
    ['down 1 1\n\n# hold\ntap 2 2', 's.txt:4: the finger is already down'],
  ];
  for (const [text, message] of cases) {
    assert.throws(() => textFrames(text, 's.txt'), (e) => e instanceof ScriptError && e.message.includes(message), text);
  }
});

test('every finger event takes one frame; shots and the lifecycle take none', () => {
  const { steps, frames, fps } = textFrames('wait 1\ndown 0 0\nglide 60 0 0.05\nup\nshot a\ntap 5 6\nbackground\nwait 0.5\nforeground\n');
  assert.deepEqual(steps.map((s) => [s.frame, s.kind, s.x, s.y, s.name]), [
    [60, 'down', 0, 0, undefined],
    [61, 'move', 20, 0, undefined],
    [62, 'move', 40, 0, undefined],
    [63, 'move', 60, 0, undefined],
    [64, 'up', 60, 0, undefined],
    [65, 'shot', undefined, undefined, 'a'],
    [65, 'down', 5, 6, undefined],
    [66, 'up', 5, 6, undefined],
    [67, 'background', undefined, undefined, undefined],
    [97, 'foreground', undefined, undefined, undefined],
  ]);
  assert.deepEqual([frames, fps], [97, 60]);
});

test('the frames keep the headless clock: each dump comes at the game time of its frame', () => {
  const dir = join(outDir, 'script');
  mkdirSync(dir, { recursive: true });
  const script = join(dir, 'clock.txt');
  writeFileSync(script, [
    'wait 2.2', 'dump', 'tap 655 127', 'dump', 'wait 1.25', 'down 100 100', 'glide 200 200 0.3', 'circle 200 200 30 0.7',
    'dump', 'up', 'drag 300 300 400 400 0.45', 'dump', 'wait 0.01', 'dump', '',
  ].join('\n'));
  const trace = join(dir, 'clock.trace.jsonl');
  playHeadless(script, 768, 1024, trace, join(dir, 'shots'));
  const played = readJsonLines(trace).filter((e) => e.type === 'tree').map((e) => e.t);
  const read = scriptFrames(script).steps.filter((s) => s.kind === 'dump').map((s) => s.frame / 60);
  assert.equal(played.length, read.length);
  read.forEach((t, i) => assert.ok(Math.abs(t - played[i]) < 0.001, `dump ${i + 1}: frame time ${t}, played at ${played[i]}`));
});

test('the demo games read and last as long as headless plays them', () => {
  for (const pizza of [1, 2, 3, 4]) {
    const { frames, steps } = scriptFrames(repoPath(`resources/demo/pizza${pizza}.txt`));
    assert.ok(frames > 60 * 60 && frames < 60 * 300, `pizza ${pizza}: ${frames} frames`);
    const finger = steps.filter((s) => ['down', 'move', 'up'].includes(s.kind));
    assert.ok(finger.every((s) => Number.isFinite(s.x) && Number.isFinite(s.y) && s.finger === 0), `pizza ${pizza}: a finger step without its point`);
    assert.equal(steps.filter((s) => s.kind === 'down').length, steps.filter((s) => s.kind === 'up').length);
    assert.ok(steps.every((s, i) => i === 0 || s.frame >= steps[i - 1].frame), `pizza ${pizza}: steps out of order`);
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
