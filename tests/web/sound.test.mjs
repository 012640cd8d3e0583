// A child's first tap already clicks: a finger's press is no gesture that lets a browser start
// sound, its lift is, and the page unlocks the audio there. Nothing but the tap touches the page
// before: its reads go through lib/quiet.mjs, as Playwright's own evaluate and screenshots count
// as gestures.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { audioState, firstFrame, openGame } from './lib/game.mjs';
import { canvasBox } from './lib/play.mjs';
import { waitFor } from './lib/quiet.mjs';
import { servedGame } from './lib/setup.mjs';
import { designToPage } from './lib/view.mjs';

const PHONE = { width: 360, height: 640, scale: 2, touch: true };
// The title's play button, in by 2 s of the game (about 120 frames at 60 a second).
const PLAY_BUTTON = { x: 655, y: 127 };
const BUTTON_IN = 180;

const env = servedGame();

test('the first tap on the title starts the sound: the context runs from its lift, with the click', async () => {
  const { context, page, problems } = await openGame(env.browser, env.server.url, PHONE);
  try {
    await firstFrame(page);
    await waitFor(page, (n) => window.tinyOven.frames >= n, BUTTON_IN);
    const before = await audioState(page);
    const cdp = await context.newCDPSession(page);
    const at = designToPage(PLAY_BUTTON, await canvasBox(page));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 0 }] });
    // The game clicks at the press, on its next frame.
    await waitFor(page, () => (window.tinyOven.audio.state().started['Button.mp3'] ?? 0) > 0, null, 5000).catch(() => {});
    const pressed = await audioState(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFor(page, () => window.tinyOven.audio.state().context === 'running', null, 3000).catch(() => {});
    const lifted = await audioState(page);

    assert.notEqual(before.context, 'running', 'sound before any gesture');
    assert.equal(before.started['Button.mp3'], undefined, 'a click before the tap');
    assert.equal(pressed.started['Button.mp3'], 1, 'the press clicks once, waiting for the sound to be let out');
    assert.notEqual(pressed.context, 'running', 'the press alone started the sound: this browser would not tell a lift from a press');
    assert.deepEqual([lifted.context, lifted.started['Button.mp3'], lifted.music, lifted.musicPlaying], ['running', 1, 'BG.mp3', true],
      `after the lift: ${JSON.stringify(lifted)}`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
