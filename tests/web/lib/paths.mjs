// Where the tests find the repository, the native build and the web build.
import { readdirSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');

export const repoPath = (...parts) => resolve(ROOT, ...parts);

// The native build (the headless executable and the e2e checker), as test.sh builds it.
export const nativeBuild = process.env.TINY_OVEN_BUILD ?? repoPath('build');
export const game = resolve(nativeBuild, 'platform/tiny-oven');
export const e2ePlan = resolve(nativeBuild, 'tests/e2e_plan');

// The web build's folder that the page is served from.
export const webRoot = process.env.TINY_OVEN_WEB ?? repoPath('build-web/site');
// The resources' packages (make_site.cmake lists them in play order in the page), and the title's,
// which comes first.
export const packageFiles = (dir = webRoot) => readdirSync(dir).filter((f) => /^tiny-oven-.+\.data$/.test(f)).sort();
export const TITLE_PACKAGE = 'tiny-oven-MainScreen.data';
// pack_files.py's listing of them, beside the site, which make_site.cmake writes into the page.
export const packageListing = resolve(webRoot, '../packages.json');

// What the tests leave behind: traces, screenshots, figures.
export const outDir = process.env.TINY_OVEN_WEB_OUT ?? resolve(nativeBuild, 'web-tests');
