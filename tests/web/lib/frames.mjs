// A script's frames from the headless executable itself (`tiny-oven --headless --script FILE
// --frames-json`): the browser plays the very steps that the headless runner plays, read and
// checked by the same reader.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { game } from './paths.mjs';

// A bad script: the executable's own message ("FILE:LINE: what is wrong").
export class ScriptError extends Error {}

// {fps, frames, steps: [{frame, kind, line, ...}]}: a finger's down, move and up with its design
// point (finger, x, y), a shot with its name, background, foreground, dump, resize (width, height).
export function scriptFrames(path) {
  const run = spawnSync(game, ['--headless', '--script', path, '--frames-json'], { encoding: 'utf8', maxBuffer: 256 << 20 });
  if (run.error) throw run.error;
  if (run.status !== 0) throw new ScriptError(run.stderr.trim().replace(/^tiny-oven: /, ''));
  return JSON.parse(run.stdout);
}

// The frames of a script given as text, read from a file of that name in a folder of its own.
export function textFrames(text, name = 'script.txt') {
  const dir = mkdtempSync(join(tmpdir(), 'tiny-oven-frames-'));
  try {
    const path = join(dir, name);
    writeFileSync(path, text);
    return scriptFrames(path);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The frames up to (not including) the shot named `name`.
export function untilShot({ steps, fps }, name) {
  const end = steps.findIndex((s) => s.kind === 'shot' && s.name === name);
  if (end < 0) throw new Error(`the script takes no shot named ${name}`);
  return { steps: steps.slice(0, end), frames: steps[end].frame, fps };
}
