// The browser build's figures (a benchmark, not a test): the site's size, the download of wasm
// and js gzipped, the title's first frame as a parent's phone meets it (390x844, 1.6 Mbps down,
// 750 kbps up, 150 ms round trip, the CPU 4x slower; a first visit behind a plain host and behind
// a gzipping one, with the bytes moved before that frame and when the last package arrived, and a
// second visit from the kept release), the first frame on the localhost page, and tick and draw per frame at the end of
// the grating in stage 4 beside the native benchmark of the same moment.
//   node bench.mjs [--runs N]      (after ./web.sh --build-only and the native build)
import { spawnSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launch } from './lib/chromium.mjs';
import { firstFrame, openGame } from './lib/game.mjs';
import { nativeBuild, outDir, repoPath, webRoot } from './lib/paths.mjs';
import { play } from './lib/play.mjs';
import { evaluate, waitFor } from './lib/quiet.mjs';
import { scriptFrames, untilShot } from './lib/frames.mjs';
import { serve, serveSite } from './lib/serve.mjs';

const TARGET_KB = 250;
const TARGET_FIRST_FRAME_MS = 1500;
const TARGET_SECOND_VISIT_MS = 800;
const TARGET_TITLE_MS = 2500;
const TARGET_TITLE_KB = 600;
const TARGET_SITE_KB = 1536;
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 5;
// A first visit on the slow network takes some 20 s: fewer of them.
const slowRuns = Math.max(1, Math.ceil(runs / 2));

// A parent's phone on a slow mobile network.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;
const FIRST_VISIT_MS = 5000;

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

// Every file of the site, raw and gzipped.
function siteSize() {
  const files = readdirSync(webRoot, { recursive: true, withFileTypes: true }).filter((e) => e.isFile());
  let bytes = 0;
  let gzipped = 0;
  for (const f of files) {
    const content = readFileSync(join(f.parentPath ?? f.path, f.name));
    bytes += content.length;
    gzipped += gzipSync(content, { level: 9 }).length;
  }
  return { files: files.length, bytes, gzipped };
}

// The page on the phone's network and CPU from its next navigation on; `moved.bytes` counts what
// comes over the network (headers and bodies as sent, compressed or not).
async function onThePhone(page) {
  const cdp = await page.context().newCDPSession(page);
  const moved = { bytes: 0 };
  cdp.on('Network.loadingFinished', (e) => { moved.bytes += e.encodedDataLength; });
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', NETWORK);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  return moved;
}

// The title's first frame on the phone: {ms from navigation, bytes moved before it}.
async function phoneStart(page, url) {
  const moved = await onThePhone(page);
  await page.goto(url);
  await firstFrame(page);
  const bytes = moved.bytes;
  const marks = await evaluate(page, () => Object.fromEntries(performance.getEntriesByType('mark')
    .filter((m) => m.name.startsWith('tinyoven:')).map((m) => [m.name.slice(9), Math.round(m.startTime)])));
  return { ms: await evaluate(page, () => window.tinyOven.firstFrameMs), bytes, marks };
}

// The median of each run's marks (ms from navigation: downloaded, runtime-ready, first-frame).
function medianMarks(seen) {
  return Object.fromEntries(Object.keys(seen[0].marks).map((k) => [k, median(seen.map((s) => s.marks[k]))]));
}

// A first visit, each in a fresh context, behind `site`; it goes on until every package is there
// (the all-files mark).
async function firstVisits(browser, site) {
  const seen = [];
  for (let i = 0; i < slowRuns; ++i) {
    const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
    const page = await context.newPage();
    const start = await phoneStart(page, site.url);
    await waitFor(page, () => window.tinyOven.files.allHere, null, 120000);
    start.marks['all-files'] = await evaluate(page, () => Math.round(performance.getEntriesByName('tinyoven:all-files')[0].startTime));
    seen.push(start);
    await context.close();
  }
  return { runsMs: seen.map((s) => Math.round(s.ms)), medianMs: median(seen.map((s) => s.ms)), bytes: median(seen.map((s) => s.bytes)), marks: medianMarks(seen) };
}

// A second visit: the first one (at full speed, on the title for a few seconds, long enough for
// the browser to keep the compiled program) leaves the release kept by the worker; the next
// start on the phone plays it from there.
async function secondVisits(browser, site) {
  const seen = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(PHONE);
    const first = await context.newPage();
    await first.goto(site.url);
    await firstFrame(first);
    await waitFor(first, () => navigator.serviceWorker.controller !== null, null, 20000);
    await first.waitForTimeout(FIRST_VISIT_MS);
    await first.close();
    seen.push(await phoneStart(await context.newPage(), site.url));
    await context.close();
  }
  return { runsMs: seen.map((s) => Math.round(s.ms)), medianMs: median(seen.map((s) => s.ms)), bytes: median(seen.map((s) => s.bytes)), marks: medianMarks(seen) };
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
const plainHost = await serveSite(webRoot);
const gzipHost = await serveSite(webRoot, { encoding: 'gzip' });
const browser = await launch();
try {
  const size = downloadSize();
  const site = siteSize();
  const phone = {
    plain: await firstVisits(browser, plainHost),
    gzip: await firstVisits(browser, gzipHost),
    second: await secondVisits(browser, plainHost),
  };
  const first = await firstFrames(browser, server.url);
  const grating = await endOfGrating(browser, server.url);
  const native = nativeEndOfGrating();
  const figures = { site, size, phone, first, grating, native };
  mkdirSync(outDir, { recursive: true });
  writeFileSync(join(outDir, 'bench.json'), JSON.stringify(figures, null, 1));

  const f = (x) => (typeof x === 'number' ? x.toFixed(3) : String(x));
  const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
  console.log(`the site: ${site.files} files, ${kb(site.bytes)}, ${kb(site.gzipped)} gzipped (target at most ${TARGET_SITE_KB} KB)`);
  console.log(`download, wasm + js gzipped: ${size.gzippedKB.toFixed(1)} KB (target at most ${TARGET_KB})`);
  for (const [name, s] of Object.entries(size.files)) console.log(`  ${name}: ${s.bytes} bytes, ${s.gzipped} gzipped`);
  console.log(`the title's first frame on a ${PHONE.viewport.width}x${PHONE.viewport.height} phone, ${NETWORK.downloadThroughput * 8 / 1e6} Mbps down, ` +
    `${NETWORK.uploadThroughput * 8 / 1e3} kbps up, ${NETWORK.latency} ms round trip, CPU ${CPU_SLOWDOWN}x slower (median):`);
  for (const [name, v] of [['first visit, plain host', phone.plain], ['first visit, gzipping host', phone.gzip], ['second visit, kept release', phone.second]]) {
    console.log(`  ${name}: ${(v.medianMs / 1000).toFixed(2)} s (${v.runsMs.join(', ')} ms), ${kb(v.bytes)} moved before it`);
    console.log(`    marks (median ms): ${Object.entries(v.marks).map(([k, t]) => `${k} ${t}`).join(', ')}`);
  }
  console.log(`  (targets: the first visit at most ${TARGET_TITLE_MS} ms and ${TARGET_TITLE_KB} KB; the second visit at most ${TARGET_SECOND_VISIT_MS} ms)`);
  console.log(`first frame on the localhost page: median ${first.medianMs.toFixed(0)} ms of ${runs} (${first.runsMs.join(', ')}) ` +
    `(target at most ${TARGET_FIRST_FRAME_MS})`);
  const step = grating.isolated ? '5 µs' : '0.1 ms';
  console.log(`end of grating, the last ${grating.frames} frames in Chromium (performance.now in ${step} steps):`);
  console.log(`  tick ms: mean ${f(grating.tickMs.mean)}, max ${f(grating.tickMs.max)}, last ${f(grating.tickMs.last)}`);
  console.log(`  draw ms: mean ${f(grating.drawMs.mean)}, max ${f(grating.drawMs.max)}, last ${f(grating.drawMs.last)}`);
  console.log('  native, same moment (median ms):', Object.entries(native).map(([k, v]) => `${k} ${f(v)}`).join(', '));
  console.log(`figures in ${join(outDir, 'bench.json')}`);
  const met = size.gzippedKB <= TARGET_KB && first.medianMs <= TARGET_FIRST_FRAME_MS && phone.second.medianMs <= TARGET_SECOND_VISIT_MS;
  process.exitCode = met ? 0 : 1;
} finally {
  await browser.close();
  await Promise.all([server.close(), plainHost.close(), gzipHost.close()]);
}
