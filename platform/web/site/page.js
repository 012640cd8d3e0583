// The page around the game: checks what the browser can do, downloads the game with a progress
// bar, starts it, and shows a clear message when something is missing. It keeps no game state;
// window.tinyOven is what the game (and a test) talks to.
'use strict';
(function () {
  const GAME = 'tiny-oven';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const messageBox = document.getElementById('message');
  const KEPT_TIMINGS = 600;

  const page = {
    // With ?trace: every trace event, as objects, in order.
    trace: [],
    // The last frames' [tick ms, draw ms].
    timings: [],
    frames: 0,
    // performance.now() when the first frame was drawn.
    firstFrameMs: null,
    error: null,
    traceLine(line) {
      console.log(line);
      try {
        page.trace.push(JSON.parse(line));
      } catch (e) {
        page.trace.push({ type: 'error', text: 'unreadable trace line: ' + line });
      }
    },
    frameDrawn(tickMs, drawMs) {
      if (page.frames++ === 0) {
        page.firstFrameMs = performance.now();
        loading.hidden = true;
      }
      page.timings.push([tickMs, drawMs]);
      if (page.timings.length > KEPT_TIMINGS) page.timings.splice(0, page.timings.length - KEPT_TIMINGS);
    },
    // The game never leaves its page: a host message is logged, announced on this window as a
    // "tinyoven:host" event and posted to an embedding page; nothing is opened.
    hostMessage(method, message) {
      console.info(GAME + ': host ' + method + ': ' + message);
      const detail = { method: method, message: message };
      window.dispatchEvent(new CustomEvent('tinyoven:host', { detail: detail }));
      if (window.parent !== window) window.parent.postMessage(Object.assign({ type: 'tinyoven:host' }, detail), '*');
    },
    showError(message) {
      if (page.error) return;  // the first cause is the one to read
      page.error = message;
      console.error(GAME + ': ' + message);
      canvas.hidden = true;
      loading.hidden = true;
      messageBox.textContent = message;
      messageBox.hidden = false;
    },
  };
  window.tinyOven = page;

  function browserLacks() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'This browser cannot run Tiny Oven: it has no WebAssembly. Try a recent Chrome, Firefox or Safari.';
    }
    const probe = document.createElement('canvas');
    if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl'))) {
      return 'This browser cannot draw Tiny Oven: WebGL is missing or turned off.';
    }
    return null;
  }

  // Downloads every file, counting bytes for the one progress bar.
  function download(names) {
    const done = names.map(() => 0);
    const sizes = names.map(() => 0);
    const show = () => {
      const total = sizes.reduce((a, b) => a + b, 0);
      if (total > 0) progress.style.width = Math.min(100, (100 * done.reduce((a, b) => a + b, 0)) / total) + '%';
    };
    return Promise.all(names.map((name, i) => fetch(name).catch(() => {
      throw new Error('Could not load ' + name + ': no connection to the game\'s server. Reload to try again.');
    }).then((response) => {
      if (!response.ok) {
        throw new Error('Could not load ' + name + ' (' + response.status + ' ' + response.statusText + '). Reload to try again.');
      }
      sizes[i] = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      const reader = response.body.getReader();
      const chunks = [];
      const pump = () => reader.read().then((part) => {
        if (part.done) return new Blob(chunks).arrayBuffer();
        chunks.push(part.value);
        done[i] += part.value.length;
        show();
        return pump();
      });
      return pump();
    })));
  }

  function start(wasm, data) {
    window.Module = {
      canvas: canvas,
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => page.showError('Tiny Oven stopped: ' + what + '. Reload to play again.'),
    };
    const script = document.createElement('script');
    script.src = GAME + '.js';
    script.onerror = () => page.showError('Could not load ' + GAME + '.js. Reload to try again.');
    document.body.appendChild(script);
  }

  const lacking = browserLacks();
  if (lacking) {
    page.showError(lacking);
    return;
  }
  window.addEventListener('error', (event) => {
    if (page.frames === 0) page.showError('Tiny Oven could not start: ' + event.message);
  });
  window.addEventListener('contextmenu', (event) => event.preventDefault());
  download([GAME + '.wasm', GAME + '.data'])
    .then(([wasm, data]) => start(wasm, data))
    .catch((error) => page.showError(error.message));

  // After one visit every file is kept for offline play.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn(GAME + ': no offline play: ' + error));
    });
  }
})();
