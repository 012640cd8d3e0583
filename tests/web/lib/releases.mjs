// Other releases of the site, for the tests of updates and of mixed files: the built game copied
// and changed as a rebuild changes it, then made into a site by make_site.cmake itself.
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { packageFiles, packageListing, repoPath, webRoot } from './paths.mjs';

const GAME_FILES = ['tiny-oven.js', 'tiny-oven.wasm', ...packageFiles()];

// The offsets of the module names in a wasm file's import section ("a" in an Emscripten build).
function importModuleNames(wasm) {
  let at = 8;
  const leb = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = wasm[at++];
      value += (byte & 0x7f) * 2 ** shift;
      if (byte < 0x80) return value;
    }
  };
  const name = () => {
    const length = leb();
    const start = at;
    at += length;
    return { start, length };
  };
  const limits = () => {
    const flags = wasm[at++];
    leb();
    if (flags & 1) leb();
  };
  while (at < wasm.length) {
    const id = wasm[at++];
    const size = leb();
    const end = at + size;
    if (id !== 2) {
      at = end;
      continue;
    }
    const names = [];
    for (let count = leb(); count > 0; --count) {
      names.push(name());
      name();
      const kind = wasm[at++];
      if (kind === 0) leb();
      else if (kind === 1) { ++at; limits(); }
      else if (kind === 2) limits();
      else if (kind === 3) at += 2;
      else if (kind === 4) { ++at; leb(); }
      else throw new Error(`an import of unknown kind ${kind}`);
    }
    return names;
  }
  throw new Error('the wasm file has no import section');
}

// The game's js and wasm with their import module renamed to `letter`: a pair that works only
// together, as a rebuild's js and wasm do (the js of one with the wasm of another fails to link).
export function renameImports(js, wasm, letter) {
  const program = Buffer.from(wasm);
  for (const { start, length } of importModuleNames(program)) {
    if (length !== 1) throw new Error('an import module name of more than one letter');
    program[start] = letter.charCodeAt(0);
  }
  const pattern = /var info=\{"[a-z]":/;
  if (!pattern.test(js)) throw new Error('tiny-oven.js names its import module in an unknown way');
  return { js: js.replace(pattern, `var info={"${letter}":`), wasm: program };
}

// Release `letter` in `dir` ("b", "c", ... differ from each other and from the build):
// {dir, version}, the version as make_site.cmake wrote it.
export function makeRelease(dir, letter) {
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  for (const f of GAME_FILES) copyFileSync(join(webRoot, f), join(dir, f));
  const renamed = renameImports(readFileSync(join(dir, 'tiny-oven.js'), 'utf8'), readFileSync(join(dir, 'tiny-oven.wasm')), letter);
  writeFileSync(join(dir, 'tiny-oven.js'), renamed.js);
  writeFileSync(join(dir, 'tiny-oven.wasm'), renamed.wasm);
  const run = spawnSync('cmake', [`-DSOURCE=${repoPath('platform/web/site')}`, `-DSITE=${dir}`, `-DPACKAGES=${packageListing}`,
    '-P', repoPath('platform/web/make_site.cmake')], { encoding: 'utf8' });
  if (run.error) throw run.error;
  if (run.status !== 0) throw new Error(`make_site.cmake: ${run.stderr}`);
  return { dir, version: siteVersion(dir) };
}

// The build id that make_site.cmake wrote into a site's page.
export function siteVersion(dir) {
  const found = readFileSync(join(dir, 'index.html'), 'utf8').match(/data-version="([0-9a-f]+)"/);
  if (!found) throw new Error(`${dir}/index.html carries no version`);
  return found[1];
}
