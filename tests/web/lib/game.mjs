// The game's page in a browser context of a given shape, and what the tests read from it.
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';

import { e2ePlan, game } from './paths.mjs';
import { evaluate, waitFor } from './quiet.mjs';

// `shape`: {width, height, scale, touch} — CSS viewport, device pixels per CSS pixel, and whether
// the page is a phone's (touch events, mobile viewport, a coarse pointer) or a desktop's (mouse).
// `init`: a function run in the page before its own scripts.
export async function openGame(browser, url, shape, { query = '?trace', init = null } = {}) {
  const context = await browser.newContext({
    viewport: { width: shape.width, height: shape.height },
    deviceScaleFactor: shape.scale ?? 1,
    hasTouch: !!shape.touch,
    isMobile: !!shape.touch,
  });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const problems = watchPage(page);
  await page.goto(url + query);
  return { context, page, problems };
}

// Uncaught exceptions and console errors, for the test to show when it fails.
export function watchPage(page) {
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  return problems;
}

export const firstFrame = (page) => waitFor(page, () => window.tinyOven.frames > 0);

export const frames = (page) => evaluate(page, () => window.tinyOven.frames);

export const readTrace = (page) => evaluate(page, () => window.tinyOven.trace);

export function writeTrace(path, events) {
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, events.map((e) => JSON.stringify(e)).join('\n') + '\n');
}

// The e2e checker's verdict on a trace file: what a good game of `scenario` leaves.
export function checkTrace(scenario, path) {
  const run = spawnSync(e2ePlan, ['check', scenario, path], { encoding: 'utf8' });
  if (run.error) throw run.error;
  return { ok: run.status === 0, output: (run.stdout + run.stderr).trim() };
}

// The checker's verdict, and its events (sounds, scenes, host calls) at the game times of the
// `reference` trace's: a browser game on the steady clock plays the headless frames.
export function checkTraceTimes(scenario, path, reference) {
  const run = spawnSync(e2ePlan, ['check', scenario, path, '--same-times', reference], { encoding: 'utf8' });
  if (run.error) throw run.error;
  return { ok: run.status === 0, output: (run.stdout + run.stderr).trim() };
}

// The headless executable plays the same script at the same pixel size: its trace and pictures.
export function playHeadless(script, width, height, tracePath, shotsDir) {
  mkdirSync(shotsDir, { recursive: true });
  const args = ['--headless', '--size', `${width}x${height}`, '--script', script, '--trace', tracePath, '--screenshots', shotsDir];
  const run = spawnSync(game, args, { encoding: 'utf8' });
  if (run.error) throw run.error;
  if (run.status !== 0) throw new Error(`tiny-oven ${args.join(' ')} exited ${run.status}: ${run.stderr}`);
}

// The effects a trace plays while `scene` runs: from its scene event to the next scene's.
export function effectsOfScene(events, scene) {
  const from = events.findIndex((e) => e.type === 'scene' && e.name === scene);
  if (from < 0) return null;
  let to = events.findIndex((e, i) => i > from && e.type === 'scene');
  if (to < 0) to = events.length;
  return events.slice(from, to).filter((e) => e.type === 'effect').map((e) => e.file);
}

export function readJsonLines(path) {
  return readFileSync(path, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

export const audioState = (page) => evaluate(page, () => window.tinyOven.audio.state());

// Run in the page before its scripts: the page's asks for full screen and for a screen lock,
// passed on to the browser and counted in window.__asked.
export function countFullScreenAsks() {
  const asked = { fullScreen: 0, locks: [] };
  window.__asked = asked;
  const request = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (...args) {
    ++asked.fullScreen;
    return request.apply(this, args);
  };
  const orientation = screen.orientation;
  const lock = orientation.lock;
  orientation.lock = (kind) => {
    asked.locks.push(kind);
    return lock.call(orientation, kind);
  };
}

// What the page asked for, and whether it is full screen now.
export const fullScreenAsks = (page) =>
  evaluate(page, () => ({ ...window.__asked, now: document.fullscreenElement !== null }));

// The turn-me picture as the page shows it: {shown, box {left, top, right, bottom} in CSS
// pixels, pointerEvents, turning (its animation runs)}.
export const turnMe = (page) => evaluate(page, () => {
  const picture = document.getElementById('turn');
  const style = getComputedStyle(picture);
  const r = picture.getBoundingClientRect();
  return {
    shown: style.display !== 'none' && style.visibility === 'visible' && r.width > 0 && r.height > 0,
    box: { left: r.left, top: r.top, right: r.right, bottom: r.bottom },
    pointerEvents: style.pointerEvents,
    turning: picture.getAnimations({ subtree: true }).some((a) => a.playState === 'running'),
  };
});

// The margin beside a 3:4 column on a page of `shape`, in CSS pixels (0 when there is none).
export const sideMargin = (shape) => Math.max(0, (shape.width - (shape.height * 3) / 4) / 2);

// Where a shown turn-me picture must be: inside the left margin, top to bottom.
export function inLeftMargin(state, shape) {
  const { left, top, right, bottom } = state.box;
  return left >= 0 && right <= sideMargin(shape) && top >= 0 && bottom <= shape.height;
}
