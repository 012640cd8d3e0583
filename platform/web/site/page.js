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
  const turnMe = document.getElementById('turn');
  const KEPT_TIMINGS = 600;
  // Below this the turn-me picture would be too small to read.
  const TURN_ME_SMALLEST = 56;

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
        performance.mark('tinyoven:first-frame');
        loading.hidden = true;
        placeTurnMe();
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
      placeTurnMe();
    },
  };
  window.tinyOven = page;

  // Wider than 3:4, the game is a centred column; a handheld held sideways gets a picture of a
  // turning device in the left margin (the stylesheet shows it only there and then).
  function placeTurnMe() {
    const margin = (window.innerWidth - (window.innerHeight * 3) / 4) / 2;
    const fits = page.frames > 0 && !page.error && margin >= TURN_ME_SMALLEST;
    turnMe.classList.toggle('fits', fits);
    if (!fits) return;
    const size = Math.min(margin * 0.8, window.innerHeight * 0.45, 200);
    turnMe.style.width = turnMe.style.height = size + 'px';
    turnMe.style.left = (margin - size) / 2 + 'px';
    turnMe.style.top = (window.innerHeight - size) / 2 + 'px';
  }
  window.addEventListener('resize', placeTurnMe);

  // A handheld's first lifted finger asks for the whole screen, held upright. A browser that has
  // neither, or says no, keeps the column and the picture; a mouse never asks.
  function fullScreenUpright(event) {
    if (event.type === 'pointerup' && event.pointerType !== 'touch') return;
    window.removeEventListener('touchend', fullScreenUpright, true);
    window.removeEventListener('pointerup', fullScreenUpright, true);
    if (!matchMedia('(pointer: coarse)').matches) return;
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    let entered;
    try {
      entered = Promise.resolve(request && request.call(root, { navigationUI: 'hide' }));
    } catch (e) {
      entered = Promise.resolve();
    }
    entered.catch(() => {}).then(() => {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
    }).catch(() => {});
  }
  window.addEventListener('touchend', fullScreenUpright, true);
  window.addEventListener('pointerup', fullScreenUpright, true);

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

  function cannotLoad(name, why) {
    return new Error('Tiny Oven could not load ' + name + ' (' + why + '). Reload to try again.');
  }

  function fetchFile(name) {
    return fetch(name).catch(() => {
      throw cannotLoad(name, 'no connection to its server');
    }).then((response) => {
      if (!response.ok) throw cannotLoad(name, response.status + ' ' + response.statusText);
      return response;
    });
  }

  // The program compiles while the data downloads.
  function compileProgram() {
    return fetchFile(GAME + '.wasm').then((response) => {
      const whole = () => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
      if (!WebAssembly.compileStreaming) return whole();
      // Streaming needs the wasm type from the server; without it, the bytes whole.
      const copy = response.clone();
      return WebAssembly.compileStreaming(copy).catch(whole);
    });
  }

  // The pictures and sounds, counting bytes for the progress bar.
  function downloadData() {
    const name = GAME + '.data';
    return fetchFile(name).then((response) => {
      const size = Number(response.headers.get('Content-Length')) || 0;
      if (!size || !response.body || !response.body.getReader) return response.arrayBuffer();
      const reader = response.body.getReader();
      const bytes = new Uint8Array(size);
      let done = 0;
      const pump = () => reader.read().then((part) => {
        if (part.done) return done === size ? bytes.buffer : bytes.slice(0, done).buffer;
        if (done + part.value.length > size) throw cannotLoad(name, 'longer than announced');
        bytes.set(part.value, done);
        done += part.value.length;
        progress.style.width = (100 * done) / size + '%';
        return pump();
      });
      return pump();
    });
  }

  function start(program, data) {
    performance.mark('tinyoven:downloaded');
    window.Module = {
      canvas: canvas,
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(program, imports).then((instance) => receive(instance))
          .catch((error) => page.showError('Tiny Oven could not start: ' + error));
        return {};
      },
      getPreloadedPackage: () => data,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onRuntimeInitialized: () => performance.mark('tinyoven:runtime-ready'),
      onAbort: (what) => page.showError('Tiny Oven stopped: ' + what + '. Reload to play again.'),
    };
    const script = document.createElement('script');
    script.src = GAME + '.js';
    script.onerror = () => page.showError(cannotLoad(GAME + '.js', 'no connection to its server').message);
    document.body.appendChild(script);
  }

  const lacking = browserLacks();
  if (lacking) {
    page.showError(lacking);
    return;
  }
  // An error that reaches the page stops the game's frames: say so rather than freeze.
  window.addEventListener('error', (event) => {
    page.showError((page.frames ? 'Tiny Oven stopped: ' : 'Tiny Oven could not start: ') + event.message);
  });
  window.addEventListener('contextmenu', (event) => event.preventDefault());
  // A new pixel ratio (the window moved to another screen) is a resize to the game.
  const watchPixelRatio = () => {
    matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change', () => {
      window.dispatchEvent(new Event('resize'));
      watchPixelRatio();
    }, { once: true });
  };
  watchPixelRatio();
  Promise.all([compileProgram(), downloadData()])
    .then(([program, data]) => start(program, data))
    .catch((error) => page.showError(error.message));

  // After one visit every file is kept for offline play.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn(GAME + ': no offline play: ' + error));
    });
  }
})();
