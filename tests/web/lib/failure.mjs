// The failure screen as a parent meets it, and its retry button.
import { evaluate } from './quiet.mjs';

// Once shown: {sentence, button {width, height, round, shown}, canvasShown, loadingShown, frames}.
export async function failureScreen(page, timeout = 20000) {
  await page.locator('#message').waitFor({ state: 'visible', timeout });
  return evaluate(page, () => {
    const shown = (e) => {
      const r = e.getBoundingClientRect();
      return !e.hidden && getComputedStyle(e).display !== 'none' && r.width > 0 && r.height > 0;
    };
    const button = document.getElementById('retry');
    const box = button.getBoundingClientRect();
    return {
      sentence: document.getElementById('sentence').textContent,
      button: { width: box.width, height: box.height, round: getComputedStyle(button).borderRadius === '50%', shown: shown(button) },
      canvasShown: shown(document.getElementById('canvas')),
      loadingShown: shown(document.getElementById('loading')),
      frames: window.tinyOven ? window.tinyOven.frames : 0,
    };
  });
}

// What a parent reads: one sentence, none of the file names, error names or codes behind it.
export function plainSentenceProblem(text) {
  if (!/^[A-Z][^.!?]*[.!?]$/.test(text)) return `not one sentence: "${text}"`;
  const technical = text.match(/\.(js|wasm|data)\b|Error|WebAssembly\.|\d{3}|https?:|[()]/);
  return technical ? `"${technical[0]}" in "${text}"` : null;
}

// The retry button pressed: resolves once the page has loaded anew.
export async function pressRetry(page) {
  await Promise.all([page.waitForEvent('load', { timeout: 20000 }), page.click('#retry')]);
}

// The game's kept files (Cache Storage entries whose names start with tiny-oven-).
export const keptCaches = (page) => evaluate(page, () => caches.keys().then((keys) => keys.filter((k) => k.startsWith('tiny-oven-'))));
