// The page around the game: checks what the browser can do, downloads the game while a pizza
// fills up, starts it, and says in one plain sentence what a parent can do when something fails
// (index.html shows it with the retry button). It keeps no game state; window.tinyOven is what
// the game (and a test) talks to.
'use strict';
(function () {
  const GAME = 'tiny-oven';
  const failureScreen = window.tinyOvenScreen;
  // What this release is, written into index.html by make_site.cmake: the build id that every
  // address carries, the program's true size, and the resources' packages in play order with
  // their files (a host that compresses them announces other lengths, or none).
  const tag = document.currentScript.dataset;
  const release = {
    version: tag.version,
    wasmSize: Number(tag.wasmSize),
    packages: JSON.parse(document.getElementById('packages').textContent),
  };
  // Where the game finds its resources.
  const RESOURCES = '/resources';
  // A package that fails in the background is asked for again: 2 s after the first failure, twice
  // as long after each next one up to 30 s, and at once when the browser is back online. The page
  // says so only when a scene waits for it and it has failed three times: a child still playing
  // on loses nothing.
  const PACKAGE_RETRY_MS = 2000;
  const PACKAGE_RETRY_MAX_MS = 30000;
  const PACKAGE_FAILURES_SAID = 3;
  // After the retry button, every file comes past the browser's HTTP cache.
  const fetchOptions = failureScreen.retrying ? { cache: 'reload' } : {};
  // A page the worker serves has its files at hand, each checked when the worker kept it: they
  // are read whole, the quickest way, and no pizza fills.
  const atHand = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const baked = document.getElementById('baked');
  const turnMe = document.getElementById('turn');
  const KEPT_TIMINGS = 600;
  // Below this the turn-me picture would be too small to read.
  const TURN_ME_SMALLEST = 56;

  const SAY = {
    noConnection: 'Tiny Oven could not reach its website: check the connection, then try again.',
    missing: 'Tiny Oven could not download all of its files: try again in a little while.',
    short: 'Tiny Oven\u2019s download was cut short: try again.',
    long: 'Tiny Oven\u2019s download came out too big: try again.',
    damaged: 'Tiny Oven\u2019s download arrived damaged: try again.',
    mixed: 'Tiny Oven was updated while it loaded: try again to get the new one.',
    noWebGL: 'This browser cannot draw Tiny Oven: turn on its graphics acceleration or try another browser.',
    noWasm: 'This browser is too old for Tiny Oven: try a recent Chrome, Firefox or Safari.',
    notStarted: 'Tiny Oven could not start in this browser: try again.',
    stopped: 'Tiny Oven stopped: try again to play on.',
  };

  // A failure: the sentence the page shows and what went wrong, for the console.
  class Failure extends Error {
    constructor(sentence, detail) {
      super(detail);
      this.sentence = sentence;
    }
  }

  const page = {
    version: release.version,
    // With ?trace: every trace event, as objects, in order.
    trace: [],
    // The last frames' [tick ms, draw ms].
    timings: [],
    frames: 0,
    // performance.now() when the first frame was drawn.
    firstFrameMs: null,
    // The sentence shown, if any.
    error: null,
    // The program compiled while it downloaded.
    wasmStreamed: false,
    // The resources' packages in play order, each with `here` once its files are in the game's
    // file system; `allHere` when every one is. (The first is there before the game starts.)
    // (`failures`: how often its download failed so far.)
    files: { packages: release.packages.map((p) => ({ group: p.group, file: p.file, here: false, failures: 0 })), allHere: false },
    // The game asks, once, at its start: the packages, a line each, HERE GROUP FILE FILE ... apart
    // by tabs (HERE 1 or 0; a name may hold a space); from then on it is told of each arrival.
    packagesForGame() {
      gameKnowsPackages = true;
      return release.packages.map((p, i) => [page.files.packages[i].here ? 1 : 0, p.group]
        .concat(p.files.map(([name]) => name)).join('\t')).join('\n');
    },
    // The game waits for a group's package (a scene whose files are late).
    gameWaitsFor(group) {
      waitedFor = Math.max(waitedFor, release.packages.findIndex((p) => p.group === group));
      sayIfWaitedFor();
    },
    traceLine(line) {
      console.log(line);
      try {
        page.trace.push(JSON.parse(line));
      } catch (e) {
        page.trace.push({ type: 'error', text: 'unreadable trace line: ' + line });
      }
    },
    frameDrawn(tickMs, drawMs) {
      if (page.frames++ === 0) firstFrame();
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
    // The game's own word that it cannot go on: its text is for the console. Not started, the
    // likely cause is a browser whose WebGL is turned off.
    showError(message) {
      const sentence = page.frames ? SAY.stopped : lacksWebGL() ? SAY.noWebGL : SAY.notStarted;
      fail(new Failure(sentence, message));
    },
  };
  window.tinyOven = page;

  function fail(failure) {
    const sentence = failure.sentence || (page.frames ? SAY.stopped : SAY.notStarted);
    if (!failureScreen.fail(sentence)) return;
    page.error = sentence;
    console.error(GAME + ': ' + sentence + ' (' + failure.message + ')');
    placeTurnMe();
  }

  function firstFrame() {
    page.firstFrameMs = performance.now();
    performance.mark('tinyoven:first-frame');
    loading.hidden = true;
    placeTurnMe();
    // The worker, which fetches every file anew for its cache, waits for the rest to arrive.
    downloadTheRest().then(keepForOffline,
      (error) => fail(error instanceof Failure ? error : new Failure(SAY.missing, String(error))));
  }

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

  const lacksWebAssembly = () => typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function';

  // A probe with a WebGL context of its own, dropped at once. It takes a slow phone a while, so
  // it is made only when the game could not start; a browser without WebGL at all is told at once.
  function lacksWebGL() {
    const probe = document.createElement('canvas');
    const gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
    const lose = gl && gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return !gl;
  }

  // Every address carries the release's build id, so no cache can hand over another release's file.
  const address = (name) => name + '?v=' + release.version;

  function fetchFile(name) {
    return fetch(address(name), fetchOptions).catch((error) => {
      throw new Failure(SAY.noConnection, name + ': ' + error.message);
    }).then((response) => {
      if (!response.ok) throw new Failure(SAY.missing, name + ': ' + response.status + ' ' + response.statusText);
      return response;
    });
  }

  // The pizza fills with the bytes of the program and the title's package together, once a frame at most.
  const arrived = {};
  const firstPackage = release.packages[0];
  let progressDue = false;
  function showProgress() {
    if (progressDue) return;
    progressDue = true;
    requestAnimationFrame(() => {
      progressDue = false;
      const got = (arrived[GAME + '.wasm'] || 0) + (arrived[firstPackage.file] || 0);
      const part = Math.min(1, got / (release.wasmSize + firstPackage.size));
      const round = 2 * Math.PI * baked.r.baseVal.value;
      baked.style.strokeDasharray = part * round + ' ' + round;
      loading.setAttribute('aria-valuenow', Math.round(100 * part));
    });
  }

  // A body read to its end and checked against the size this release expects (the decoded
  // bytes: Content-Length counts what a compressing host sent), into `bytes` if given (a
  // Uint8Array of that size); `whole`: in one piece rather than counted as they come. The bytes'
  // ArrayBuffer is returned (none when counted without `bytes`).
  function readExactly(response, name, size, bytes, whole) {
    const tooLong = () => new Failure(SAY.long, name + ': more than the ' + size + ' bytes expected');
    const tooShort = (n) => new Failure(SAY.short, name + ': ' + n + ' of ' + size + ' bytes');
    const counted = (n) => {
      arrived[name] = n;
      showProgress();
    };
    if (whole || !response.body || !response.body.getReader) {
      return response.arrayBuffer().then((body) => {
        if (body.byteLength > size) throw tooLong();
        if (body.byteLength < size) throw tooShort(body.byteLength);
        counted(size);
        if (!bytes) return body;
        bytes.set(new Uint8Array(body));
        return bytes.buffer;
      });
    }
    const reader = response.body.getReader();
    let done = 0;
    const pump = () => reader.read().then((part) => {
      if (part.done) {
        if (done < size) throw tooShort(done);
        return bytes && bytes.buffer;
      }
      if (done + part.value.length > size) {
        reader.cancel();
        throw tooLong();
      }
      if (bytes) bytes.set(part.value, done);
      done += part.value.length;
      counted(done);
      return pump();
    }, (error) => {
      throw new Failure(SAY.short, name + ': ' + error.message);
    });
    return pump();
  }

  // The program compiles while it downloads (and while the data does), where the browser can and
  // the host sends it as application/wasm; otherwise once it is whole.
  function compileProgram() {
    const name = GAME + '.wasm';
    return fetchFile(name).then((response) => {
      const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
      if (!WebAssembly.compileStreaming || type !== 'application/wasm') {
        if (WebAssembly.compileStreaming) console.warn(GAME + ': ' + name + ' came as "' + type + '", not application/wasm: compiled whole');
        const bytes = new Uint8Array(release.wasmSize);
        return readExactly(response, name, release.wasmSize, bytes).then(() => WebAssembly.compile(bytes));
      }
      page.wasmStreamed = true;
      if (atHand) return WebAssembly.compileStreaming(response);
      // The copy counts the bytes; the compiler reads the original, whose address lets the
      // browser keep the compiled code.
      const counted = readExactly(response.clone(), name, release.wasmSize, null);
      const compiled = WebAssembly.compileStreaming(response);
      compiled.catch(() => {});
      return counted.then(() => compiled);
    }).then((program) => {
      performance.mark('tinyoven:compiled');
      return program;
    }, (error) => {
      throw error instanceof Failure ? error : new Failure(SAY.damaged, String(error));
    });
  }

  // A package of pictures and sounds, whole and checked: its bytes.
  function downloadPackage(pkg) {
    const bytes = new Uint8Array(pkg.size);
    return fetchFile(pkg.file).then((response) => readExactly(response, pkg.file, pkg.size, bytes, atHand))
      .then((buffer) => new Uint8Array(buffer));
  }

  // Writes a package's files into the game's file system, one after another as packed.
  function unpack(index, bytes) {
    let at = 0;
    for (const [name, size] of release.packages[index].files) {
      const slash = name.lastIndexOf('/');
      const folder = RESOURCES + (slash >= 0 ? '/' + name.slice(0, slash) : '');
      Module.FS_createPath('/', folder.slice(1), true, true);
      // Owned: the file is a view of the package's bytes, never copied.
      Module.FS_createDataFile(folder, name.slice(slash + 1), bytes.subarray(at, at + size), true, false, true);
      at += size;
    }
    page.files.packages[index].here = true;
    page.files.allHere = page.files.packages.every((p) => p.here);
    if (gameKnowsPackages) Module._tiny_oven_files_arrived(index);
  }
  let gameKnowsPackages = false;

  // The index of the latest package the game has waited for, and each package's last failure.
  let waitedFor = -1;
  const lastFailure = release.packages.map(() => null);

  // A package the game waits for (or one before it) that failed three times: the sentence.
  function sayIfWaitedFor() {
    for (let i = 1; i <= waitedFor; ++i) {
      const p = page.files.packages[i];
      if (!p.here && p.failures >= PACKAGE_FAILURES_SAID) {
        const error = lastFailure[i];
        fail(error instanceof Failure ? error : new Failure(SAY.missing, String(error)));
        return;
      }
    }
  }

  // A package downloaded, asked for again after each failure until it comes or the page has
  // said why it cannot.
  function keepTrying(index) {
    return downloadPackage(release.packages[index]).catch((error) => {
      const p = page.files.packages[index];
      p.failures += 1;
      lastFailure[index] = error;
      console.warn(GAME + ': ' + p.file + ' failed (' + error.message + '); trying again');
      sayIfWaitedFor();
      if (page.error) throw error;
      const pause = Math.min(PACKAGE_RETRY_MS * 2 ** (p.failures - 1), PACKAGE_RETRY_MAX_MS);
      return new Promise((resolve) => {
        const again = () => {
          clearTimeout(timer);
          window.removeEventListener('online', again);
          resolve();
        };
        const timer = setTimeout(again, pause);
        window.addEventListener('online', again);
      }).then(() => keepTrying(index));
    });
  }

  // The packages after the title's, in play order, each unpacked as it arrives (in order: a
  // scene waits for its own and every one before it). At hand they come all at once; over the
  // network one by one, so the first ones come soonest.
  function downloadTheRest() {
    const rest = release.packages.map((pkg, index) => index).slice(1);
    let chain = Promise.resolve();
    if (atHand) {
      const all = rest.map(keepTrying);
      all.forEach((p) => p.catch(() => {}));
      rest.forEach((index, i) => { chain = chain.then(() => all[i]).then((bytes) => unpack(index, bytes)); });
    } else {
      rest.forEach((index) => { chain = chain.then(() => keepTrying(index)).then((bytes) => unpack(index, bytes)); });
    }
    return chain.then(() => performance.mark('tinyoven:all-files'));
  }

  // The game's script: it waits for the program and, before the game starts, for the title's
  // package, which it writes into the game's file system.
  function loadGame(downloaded, title) {
    window.Module = {
      canvas: canvas,
      instantiateWasm: (imports, receive) => {
        // A program that compiled but does not fit the script (TypeError, LinkError) is another release's.
        downloaded.then(([program]) => WebAssembly.instantiate(program, imports).then((instance) => receive(instance),
          (error) => fail(new Failure(SAY.mixed, String(error)))), () => {});
        return {};
      },
      preRun: [() => {
        Module.addRunDependency(firstPackage.file);
        title.then((bytes) => {
          unpack(0, bytes);
          Module.removeRunDependency(firstPackage.file);
        }, () => {});
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onRuntimeInitialized: () => performance.mark('tinyoven:runtime-ready'),
      onAbort: (what) => fail(new Failure(null, 'aborted: ' + what)),
    };
    const script = document.createElement('script');
    script.src = address(GAME + '.js') + (fetchOptions.cache ? '&fresh=' + Date.now() : '');
    script.onerror = () => fail(new Failure(navigator.onLine === false ? SAY.noConnection : SAY.missing, GAME + '.js did not load'));
    document.body.appendChild(script);
  }

  // After every file has arrived (never competing with the game's own downloads) the worker keeps
  // this release for offline play; a returning player's worker looks for a newer one, which it
  // fetches whole and hands over on the next start.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
      .then((registration) => registration && registration.active && registration.update())
      .catch((error) => console.warn(GAME + ': no offline play: ' + error));
  }

  if (lacksWebAssembly()) {
    fail(new Failure(SAY.noWasm, 'no WebAssembly'));
    return;
  }
  // An error that reaches the page stops the game's frames: say so rather than freeze.
  window.addEventListener('error', (event) => fail(new Failure(null, event.message)));
  window.addEventListener('contextmenu', (event) => event.preventDefault());
  // A new pixel ratio (the window moved to another screen) is a resize to the game.
  const watchPixelRatio = () => {
    matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change', () => {
      window.dispatchEvent(new Event('resize'));
      watchPixelRatio();
    }, { once: true });
  };
  watchPixelRatio();
  if (typeof WebGLRenderingContext === 'undefined') {
    fail(new Failure(SAY.noWebGL, 'no WebGLRenderingContext'));
    return;
  }
  // Over the network the script's download hides behind the program's and the title's. At hand,
  // every file is there in a moment, and the script, which would only slow the others down,
  // runs after them.
  const title = downloadPackage(firstPackage);
  const downloaded = Promise.all([compileProgram(), title]);
  downloaded.then(() => performance.mark('tinyoven:downloaded'),
    (error) => fail(error instanceof Failure ? error : new Failure(SAY.notStarted, String(error))));
  if (atHand) downloaded.then(() => loadGame(downloaded, title), () => {});
  else loadGame(downloaded, title);
})();
