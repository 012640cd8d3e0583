// The browser build's figures (a benchmark, not a test): the download of wasm and js gzipped,
// the time to the first frame on the localhost page, and tick and draw per frame at the end of
// the grating in stage 4 beside the native benchmark of the same moment.
//   node bench.mjs [--runs N]      (after ./web.sh --build-only and the native build)
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launch } from './lib/chromium.mjs';
import { firstFrame, openGame } from './lib/game.mjs';
import { nativeBuild, outDir, repoPath, webRoot } from './lib/paths.mjs';
import { play } from './lib/play.mjs';
import { evaluate } from './lib/quiet.mjs';
import { scriptFrames, untilShot } from './lib/frames.mjs';
import { serve } from './lib/serve.mjs';

const TARGET_KB = 250;
const TARGET_FIRST_FRAME_MS = 1500;
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 5;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;

function downloadSize() {
  const files = ['tiny-oven.wasm', 'tiny-oven.js'];
  const sizes = Object.fromEntries(files.map((f) => {
    const bytes = readFileSync(join(webRoot, f));
    return [f, { bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length }];
  }));
  const gzipped = files.reduce((sum, f) => sum + sizes[f].gzipped, 0);
  return { files: sizes, gzippedKB: gzipped / 1024 };
}

// From navigation to the first frame drawn, each run in a fresh context (a first visit).
async function firstFrames(browser, url) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(url);
    await firstFrame(page);
    times.push(await evaluate(page, () => window.tinyOven.firstFrameMs));
    await context.close();
  }
  return { runsMs: times.map((t) => Math.round(t)), medianMs: median(times) };
}

// Pizza 1 played to the end of the grating; the page keeps its last frames' [tick, draw] ms.
async function endOfGrating(browser, url) {
  const scriptPath = repoPath('resources/demo/pizza1.txt');
  const steps = untilShot(scriptFrames(scriptPath), 'stage4_grated');
  const { context, page } = await openGame(browser, url, { width: 768, height: 1024 }, { query: '' });
  await firstFrame(page);
  await play(page, steps);
  const timings = await evaluate(page, () => window.tinyOven.timings.slice(-60));
  const isolated = await evaluate(page, () => window.crossOriginIsolated);
  await context.close();
  const tick = timings.map((t) => t[0]);
  const draw = timings.map((t) => t[1]);
  return {
    frames: timings.length,
    isolated,
    tickMs: { mean: mean(tick), max: Math.max(...tick), last: tick.at(-1) },
    drawMs: { mean: mean(draw), max: Math.max(...draw), last: draw.at(-1) },
  };
}

// The native benchmark of the same moment, in ms.
function nativeEndOfGrating() {
  const bench = resolve(nativeBuild, 'bench/tiny_oven_bench');
  const run = spawnSync(bench, ['--benchmark_filter=Stage4(TickAt|Walk|Software)', '--benchmark_format=json'], {
    encoding: 'utf8', maxBuffer: 1 << 26,
  });
  if (run.status !== 0) return { error: `${bench}: ${run.error?.message ?? run.stderr}` };
  const figures = {};
  for (const b of JSON.parse(run.stdout).benchmarks) {
    if (b.aggregate_name !== 'median') continue;
    const ms = b.real_time * { ns: 1e-6, us: 1e-3, ms: 1, s: 1000 }[b.time_unit];
    figures[b.run_name.replace(/^BM_Stage4/, '').replace(/\/.*/, '')] = ms;
  }
  return figures;
}

// Cross-origin isolated, the page's performance.now() counts in 5 µs steps rather than 100 µs.
const ISOLATED = { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' };
const server = await serve(webRoot, { headers: ISOLATED });
const browser = await launch();
try {
  const size = downloadSize();
  const first = await firstFrames(browser, server.url);
  const grating = await endOfGrating(browser, server.url);
  const native = nativeEndOfGrating();
  const figures = { size, first, grating, native };
  mkdirSync(outDir, { recursive: true });
  writeFileSync(join(outDir, 'bench.json'), JSON.stringify(figures, null, 1));

  const f = (x) => (typeof x === 'number' ? x.toFixed(3) : String(x));
  console.log(`download, wasm + js gzipped: ${size.gzippedKB.toFixed(1)} KB (target at most ${TARGET_KB})`);
  for (const [name, s] of Object.entries(size.files)) console.log(`  ${name}: ${s.bytes} bytes, ${s.gzipped} gzipped`);
  console.log(`first frame on the localhost page: median ${first.medianMs.toFixed(0)} ms of ${runs} (${first.runsMs.join(', ')}) ` +
    `(target at most ${TARGET_FIRST_FRAME_MS})`);
  const step = grating.isolated ? '5 µs' : '0.1 ms';
  console.log(`end of grating, the last ${grating.frames} frames in Chromium (performance.now in ${step} steps):`);
  console.log(`  tick ms: mean ${f(grating.tickMs.mean)}, max ${f(grating.tickMs.max)}, last ${f(grating.tickMs.last)}`);
  console.log(`  draw ms: mean ${f(grating.drawMs.mean)}, max ${f(grating.drawMs.max)}, last ${f(grating.drawMs.last)}`);
  console.log('  native, same moment (median ms):', Object.entries(native).map(([k, v]) => `${k} ${f(v)}`).join(', '));
  console.log(`figures in ${join(outDir, 'bench.json')}`);
  process.exitCode = size.gzippedKB <= TARGET_KB && first.medianMs <= TARGET_FIRST_FRAME_MS ? 0 : 1;
} finally {
  await browser.close();
  await server.close();
}
