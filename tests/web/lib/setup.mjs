// One browser and the web build served for a test file, opened before its tests and closed after.
import { after, before } from 'node:test';

import { launch } from './chromium.mjs';
import { webRoot } from './paths.mjs';
import { serve } from './serve.mjs';

export function servedGame() {
  const env = { server: null, browser: null };
  before(async () => {
    env.server = await serve(webRoot);
    env.browser = await launch();
  });
  after(async () => {
    await env.browser?.close();
    await env.server?.close();
  });
  return env;
}
