// Reading the page without touching it. Playwright runs page.evaluate as a user gesture, which
// would unlock the page's sound before any finger came down; these evaluations are no gesture.
const sessions = new WeakMap();

async function session(page) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  return sessions.get(page);
}

// fn(arg) in the page (its result awaited and returned as JSON).
export async function evaluate(page, fn, arg) {
  const cdp = await session(page);
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
    expression: `(${fn})(${JSON.stringify(arg)})`,
    userGesture: false,
    awaitPromise: true,
    returnByValue: true,
  });
  if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
  return result.value;
}

// Until fn(arg) is true in the page, checked every frame.
export function waitFor(page, fn, arg, timeoutMs = 30000) {
  return evaluate(
    page,
    ([source, arg, timeoutMs]) => new Promise((resolve, reject) => {
      const test = eval(`(${source})`);
      const until = performance.now() + timeoutMs;
      const check = () => {
        let ok = false;
        try { ok = test(arg); } catch {}
        if (ok) resolve(true);
        else if (performance.now() > until) reject(new Error(`timed out after ${timeoutMs} ms`));
        else requestAnimationFrame(check);
      };
      check();
    }),
    [String(fn), arg, timeoutMs],
  );
}
