// The headless script language read in JavaScript, so that the browser plays the same demo
// games as the executable. parse() checks a script as the executable does; timeline() turns it
// into what the finger does frame by frame, with the same frame counts as the headless runner.

const FPS = 60;

// Argument kinds: a coordinate may be negative, a time or a radius may not.
const GRAMMAR = {
  wait: ['time'],
  down: ['point', 'point'],
  move: ['point', 'point'],
  up: [],
  glide: ['point', 'point', 'time'],
  circle: ['point', 'point', 'radius', 'time'],
  drag: ['point', 'point', 'point', 'point', 'time'],
  tap: ['point', 'point'],
  shot: null, // one picture name
  background: [],
  foreground: [],
  dump: [],
};

const ARG_NAMES = { point: 'coordinate', time: 'time in seconds', radius: 'radius' };

export class ScriptError extends Error {}

function parseNumber(word) {
  if (!/^\+?[-]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(word)) return null;
  const value = Number(word);
  return Number.isFinite(value) ? value : null;
}

// The picture lands in a folder, so its name stays a plain file name.
function isSafeShotName(name) {
  return /^[A-Za-z0-9_\-][A-Za-z0-9_.\-]*$/.test(name);
}

// One line: null (blank or comment) or {op, args, name}; throws a message for a bad line.
export function parseLine(text) {
  const words = text.replace(/#.*/, '').split(/[ \t\r]+/).filter(Boolean);
  if (words.length === 0) return null;
  const [op, ...rest] = words;
  if (!(op in GRAMMAR)) {
    throw new ScriptError(`unknown command '${op}' (known: ${Object.keys(GRAMMAR).join(', ')})`);
  }
  if (op === 'shot') {
    if (rest.length !== 1) throw new ScriptError('shot takes one picture name');
    if (!isSafeShotName(rest[0])) {
      throw new ScriptError(`shot name '${rest[0]}' must be letters, digits, '_', '-' or '.' (not first)`);
    }
    return { op, args: [], name: rest[0] };
  }
  const kinds = GRAMMAR[op];
  if (rest.length !== kinds.length) {
    const plural = kinds.length === 1 ? '' : 's';
    throw new ScriptError(`${op} takes ${kinds.length} number${plural}, got ${rest.length}`);
  }
  const args = rest.map((word, i) => {
    const value = parseNumber(word);
    if (value === null) throw new ScriptError(`${op}: '${word}' is not a number`);
    if (kinds[i] !== 'point' && value < 0) throw new ScriptError(`${op}: ${ARG_NAMES[kinds[i]]} must not be negative`);
    return value;
  });
  return { op, args };
}

// Which commands need the finger down, which put it down, which lift it.
function fingerProblem(op, state) {
  if (op === 'down' || op === 'drag' || op === 'tap') {
    if (state.down) return 'the finger is already down (lift it with up first)';
    state.down = op === 'down';
  } else if (op === 'move' || op === 'glide' || op === 'circle') {
    if (!state.down) return 'no finger is down (put one down with down X Y first)';
  } else if (op === 'up') {
    if (!state.down) return 'no finger is down to lift';
    state.down = false;
  }
  return null;
}

// A whole script: its commands with their line numbers; throws "NAME:LINE: message".
export function parse(text, name = 'script') {
  const commands = [];
  const state = { down: false };
  text.split('\n').forEach((line, i) => {
    let command;
    try {
      command = parseLine(line);
    } catch (e) {
      if (!(e instanceof ScriptError)) throw e;
      throw new ScriptError(`${name}:${i + 1}: ${e.message}`);
    }
    if (!command) return;
    const problem = fingerProblem(command.op, state);
    if (problem) throw new ScriptError(`${name}:${i + 1}: ${problem}`);
    commands.push({ ...command, line: i + 1 });
  });
  return commands;
}

const framesFor = (seconds) => Math.round(seconds * FPS);

// What the finger does, as steps at frame numbers: {frame, kind: 'down'|'move'|'up', x, y} (design
// points) and {frame, kind: 'shot', name} / 'background' / 'foreground' / 'dump'. Every finger
// event is followed by one frame; `frames` is the length of the whole script.
export function timeline(commands) {
  const steps = [];
  let frame = 0;
  let finger = { x: 0, y: 0 };
  const touch = (kind, x, y) => {
    finger = { x, y };
    steps.push({ frame, kind, x, y, line: current.line });
    frame += 1;
  };
  const glide = (x, y, seconds) => {
    const from = finger;
    const n = framesFor(seconds);
    if (n === 0) return touch('move', x, y);
    for (let k = 1; k <= n; ++k) touch('move', from.x + (x - from.x) * (k / n), from.y + (y - from.y) * (k / n));
  };
  const circle = (cx, cy, r, seconds) => {
    // One turn a second, starting due right of the centre.
    for (let k = 0; k <= framesFor(seconds); ++k) {
      const angle = (2 * Math.PI * k) / FPS;
      touch('move', cx + r * Math.cos(angle), cy + r * Math.sin(angle));
    }
  };
  let current = null;
  for (current of commands) {
    const a = current.args;
    switch (current.op) {
      case 'wait': frame += framesFor(a[0]); break;
      case 'down': touch('down', a[0], a[1]); break;
      case 'move': touch('move', a[0], a[1]); break;
      case 'up': touch('up', finger.x, finger.y); break;
      case 'glide': glide(a[0], a[1], a[2]); break;
      case 'circle': circle(a[0], a[1], a[2], a[3]); break;
      case 'drag': touch('down', a[0], a[1]); glide(a[2], a[3], a[4]); touch('up', finger.x, finger.y); break;
      case 'tap': touch('down', a[0], a[1]); touch('up', a[0], a[1]); break;
      case 'shot': steps.push({ frame, kind: 'shot', name: current.name, line: current.line }); break;
      default: steps.push({ frame, kind: current.op, line: current.line });
    }
  }
  return { steps, frames: frame, fps: FPS };
}

// The timeline up to (not including) the shot named `name`.
export function untilShot({ steps, fps }, name) {
  const end = steps.findIndex((s) => s.kind === 'shot' && s.name === name);
  if (end < 0) throw new Error(`the script takes no shot named ${name}`);
  return { steps: steps.slice(0, end), frames: steps[end].frame, fps };
}
