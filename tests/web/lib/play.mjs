// Plays a script's timeline on a page, on the page's steady clock (playSteady) or in real time
// (play).
//
// Real time: each step is sent at its frame's wall-clock time (60 frames a second), as a CDP
// touch or mouse event at the page point of its design point.
// The game takes at most one move per finger a frame. Chromium answers a CDP move once the page
// has had it, and it hands the page moves at the start of a frame, so awaiting each event puts
// every move in a frame of its own: where the browser draws fewer than 60 frames a second, the
// gestures slow down rather than lose moves (the page counts any that share a frame).
import { performance } from 'node:perf_hooks';
import { setTimeout as sleep } from 'node:timers/promises';

import { evaluate } from './quiet.mjs';
import { designToPage } from './view.mjs';

const FRAME_MS = 1000 / 60;

// The canvas' box on the page and its pixel size.
export function canvasBox(page) {
  return evaluate(page, () => {
    const canvas = document.querySelector('canvas');
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixelWidth: canvas.width, pixelHeight: canvas.height };
  });
}

// One finger as CDP touch events (the page must emulate touch) or as the left mouse button.
function fingerSender(cdp, input) {
  if (input === 'touch') {
    const types = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' };
    return (kind, p) =>
      cdp.send('Input.dispatchTouchEvent', { type: types[kind], touchPoints: kind === 'up' ? [] : [{ x: p.x, y: p.y, id: 0 }] });
  }
  const types = { down: 'mousePressed', move: 'mouseMoved', up: 'mouseReleased' };
  return (kind, p) =>
    cdp.send('Input.dispatchMouseEvent', {
      type: types[kind], x: p.x, y: p.y, button: 'left', buttons: kind === 'up' ? 0 : 1, clickCount: kind === 'move' ? 0 : 1,
    });
}

// Counts on the page, before the game's own listeners, the moves that reach it in the same
// frame as the move before: the game would take only the last of them.
function watchSharedFrames(page) {
  return evaluate(page, () => {
    const watch = { last: -1, shared: 0, moves: 0 };
    window.__fingerFrames = watch;
    const moved = () => {
      const frame = window.tinyOven.frames;
      if (frame === watch.last) ++watch.shared;
      watch.last = frame;
      ++watch.moves;
    };
    for (const type of ['touchmove', 'mousemove']) window.addEventListener(type, moved, { capture: true, passive: true });
  });
}

// `hooks`: async {shot(name), background(), foreground(), dump()} for the steps that are not the
// finger's, and finger(step) after each finger event. A step that comes late (after a
// screenshot, or a slow frame) moves the rest of the script on by as much rather than sending a burst of catching-up moves, so every step keeps its
// time after the one before; `late` says how far the script slipped in all, `reached` how many
// moves the page had and `shared` how many of them came in the frame of the move before.
export async function play(page, timeline, { input = 'mouse', hooks = {} } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const send = fingerSender(cdp, input);
  const box = await canvasBox(page);
  await watchSharedFrames(page);
  const start = performance.now();
  let late = 0;
  let moves = 0;
  for (const step of timeline.steps) {
    const due = start + late + step.frame * FRAME_MS;
    const wait = due - performance.now();
    if (wait > 0) await sleep(wait);
    else late -= wait;
    if (step.kind === 'down' || step.kind === 'move' || step.kind === 'up') {
      await send(step.kind, designToPage(step, box));
      if (step.kind === 'move') ++moves;
      if (hooks.finger) await hooks.finger(step);
    } else if (hooks[step.kind]) {
      await hooks[step.kind](step.name);
    }
  }
  const end = start + late + timeline.frames * FRAME_MS;
  if (end > performance.now()) await sleep(end - performance.now());
  await cdp.detach();
  const { moves: reached, shared } = await evaluate(page, () => window.__fingerFrames);
  return { late, moves, reached, shared, seconds: (performance.now() - start) / 1000 };
}

// Counts on the page, before the game's own listeners, the finger events that reach it and the
// tick the game stood at for the last one. Each lets the held game go on to `clock.next`: the
// game cannot tick past a finger's frame before it has had the finger's event.
function openOnFinger(page, input) {
  return evaluate(page, (input) => {
    const clock = window.tinyOven.clock;
    const watch = { events: 0, at: -1 };
    window.__fingerEvents = watch;
    const finger = () => {
      ++watch.events;
      watch.at = clock.ticks;
      clock.until = clock.next;
    };
    const types = input === 'touch' ? ['touchstart', 'touchmove', 'touchend'] : ['mousedown', 'mousemove', 'mouseup'];
    for (const type of types) window.addEventListener(type, finger, { capture: true, passive: true });
  }, input);
}

// Waits until the held game stands at tick `at`, letting it go there now (`open`) or leaving
// that to the finger event already sent; then the next finger event lets it go on to `next`.
// {ticks, events, at}: see openOnFinger.
function standAt(page, at, open, next) {
  return evaluate(page, ([at, open, next]) => new Promise((resolve) => {
    const clock = window.tinyOven.clock;
    const watch = window.__fingerEvents;
    const done = () => {
      clock.onFrame = null;
      clock.next = next;
      resolve({ ticks: clock.ticks, events: watch.events, at: watch.at });
    };
    if (open) clock.until = at;
    if (clock.ticks >= at) done();
    else clock.onFrame = (ticks) => { if (ticks >= at) done(); };
  }), [at, open, next]);
}

// The held game drawn as it stands (the steady clock draws only when asked).
function showHeld(page) {
  return evaluate(page, () => new Promise((resolve) => {
    const clock = window.tinyOven.clock;
    clock.onFrame = (ticks, shown) => {
      if (!shown) return;
      clock.onFrame = null;
      resolve();
    };
    clock.show = true;
  }));
}

const FINGER = new Set(['down', 'move', 'up']);

// The steps that share a frame; a finger step, which takes its frame, ends its group.
function byFrame(steps) {
  const groups = [];
  for (const step of steps) {
    const last = groups.at(-1);
    if (last && last.frame === step.frame && !last.finger) last.steps.push(step);
    else groups.push({ frame: step.frame, steps: [step] });
    if (FINGER.has(step.kind)) groups.at(-1).finger = step;
  }
  return groups;
}

// On the steady clock (a page opened with ?clock=steady, held at tick 0 until told): the game is
// held at each step's frame while the step is done (a shot taken, a finger event sent), so the
// step meets the same tick of the game as in the headless runner, however slow the machine. As
// there, the game is drawn for its shots only.
// `hooks` as for play(). Throws when a finger event reached the page at another tick.
export async function playSteady(page, timeline, { input = 'mouse', hooks = {} } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const send = fingerSender(cdp, input);
  const box = await canvasBox(page);
  await openOnFinger(page, input);
  const start = performance.now();
  const groups = byFrame(timeline.steps);
  const frameOf = (i) => (i < groups.length ? groups[i].frame : timeline.frames);
  let held = await standAt(page, frameOf(0), true, frameOf(1));
  let sent = 0;
  for (const [i, group] of groups.entries()) {
    const { finger } = group;
    if (hooks.shot && group.steps.some((s) => s.kind === 'shot')) await showHeld(page);
    for (const step of group.steps) {
      if (step !== finger && hooks[step.kind]) await hooks[step.kind](step.name);
    }
    if (finger) {
      await send(finger.kind, designToPage(finger, box));
      ++sent;
      if (hooks.finger) await hooks.finger(finger);
    }
    held = await standAt(page, frameOf(i + 1), !finger, frameOf(i + 2));
    if (finger && (held.events !== sent || held.at !== finger.frame)) {
      throw new Error(`line ${finger.line}: the ${finger.kind} of frame ${finger.frame} reached the page at tick ${held.at} ` +
        `(${held.events} finger events for ${sent} sent)`);
    }
  }
  await cdp.detach();
  return { ticks: held.ticks, moves: sent, seconds: (performance.now() - start) / 1000 };
}
