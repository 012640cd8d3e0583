// What the page shows when it cannot play: a message that says what is wrong, not a blank canvas.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { launch } from './lib/chromium.mjs';
import { frames, watchPage } from './lib/game.mjs';
import { webRoot } from './lib/paths.mjs';
import { serve } from './lib/serve.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

const CASES = [
  { what: 'the data file is missing', missing: '/tiny-oven.data', says: 'tiny-oven.data' },
  { what: 'the WebAssembly file is missing', missing: '/tiny-oven.wasm', says: 'tiny-oven.wasm' },
  { what: 'the game script is missing', missing: '/tiny-oven.js', says: 'tiny-oven.js' },
  {
    what: 'the browser has no WebGL',
    says: 'WebGL',
    before: () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    },
  },
  { what: 'the browser has no WebAssembly', says: 'WebAssembly', before: () => { delete window.WebAssembly; } },
];

for (const c of CASES) {
  test(`a clear message when ${c.what}`, async () => {
    const server = await serve(webRoot, { missing: (path) => path === c.missing });
    const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      watchPage(page);
      if (c.before) await page.addInitScript(c.before);
      await page.goto(server.url + '?trace');
      const message = page.locator('#message');
      await message.waitFor({ state: 'visible', timeout: 15000 });
      assert.match(await message.innerText(), new RegExp(c.says.replace('.', '\\.')));
      assert.equal(await page.locator('canvas').isVisible(), false, 'the canvas stays up, blank');
      assert.equal(await frames(page), 0);
    } finally {
      await context.close();
      await server.close();
    }
  });
}
