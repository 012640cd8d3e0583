// Two pictures of the same size compared pixel by pixel. The browser decodes the PNGs (one page
// of the test's own browser), so no picture library is needed.
import { readFileSync, writeFileSync } from 'node:fs';

// A pixel of the first picture counts as different when every pixel around it in the second
// (itself and its eight neighbours) differs in some channel by more than this: filtering,
// blending and edges that fall a fraction of a pixel apart differ between WebGL and the
// software renderer, a missing or misplaced picture does not hide in that.
export const CHANNEL_TOLERANCE = 48;

// {width, height, different (fraction of pixels), mean (mean channel difference, 0..255, pixel
// by pixel)} and a picture of where they differ (red), written to `diffPath`. `region` {x, y,
// width, height} (pixels) compares that part of both pictures only.
export async function comparePictures(browser, pathA, pathB, diffPath, { region = null } = {}) {
  const page = await browser.newPage();
  try {
    const dataUrl = (path) => 'data:image/png;base64,' + readFileSync(path).toString('base64');
    const result = await page.evaluate(
      async ([a, b, tolerance, region]) => {
        const load = (src) => new Promise((ok, fail) => {
          const img = new Image();
          img.onload = () => ok(img);
          img.onerror = () => fail(new Error('not a picture'));
          img.src = src;
        });
        const [ia, ib] = await Promise.all([load(a), load(b)]);
        if (ia.width !== ib.width || ia.height !== ib.height) {
          return { sizes: [`${ia.width}x${ia.height}`, `${ib.width}x${ib.height}`] };
        }
        const { x, y, width, height } = region ?? { x: 0, y: 0, width: ia.width, height: ia.height };
        const pixels = (img) => {
          const c = new OffscreenCanvas(width, height);
          const g = c.getContext('2d');
          g.drawImage(img, -x, -y);
          return g.getImageData(0, 0, width, height).data;
        };
        const pa = pixels(ia);
        const pb = pixels(ib);
        const out = new OffscreenCanvas(width, height);
        const og = out.getContext('2d');
        const diff = og.createImageData(width, height);
        const channelGap = (i, j) => Math.max(Math.abs(pa[i] - pb[j]), Math.abs(pa[i + 1] - pb[j + 1]), Math.abs(pa[i + 2] - pb[j + 2]));
        const nearest = (x, y) => {
          let best = 255;
          for (let v = Math.max(0, y - 1); v <= Math.min(height - 1, y + 1); ++v) {
            for (let u = Math.max(0, x - 1); u <= Math.min(width - 1, x + 1); ++u) {
              best = Math.min(best, channelGap(4 * (y * width + x), 4 * (v * width + u)));
            }
          }
          return best;
        };
        let different = 0;
        let sum = 0;
        for (let i = 0; i < pa.length; i += 4) {
          sum += Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
          const grey = pa[i] * 0.1 + pa[i + 1] * 0.2 + pa[i + 2] * 0.05;
          const pixel = i / 4;
          if (channelGap(i, i) > tolerance && nearest(pixel % width, Math.floor(pixel / width)) > tolerance) {
            ++different;
            diff.data.set([255, 0, 0, 255], i);
          } else {
            diff.data.set([grey, grey, grey, 255], i);
          }
        }
        og.putImageData(diff, 0, 0);
        const blob = await out.convertToBlob({ type: 'image/png' });
        const bytes = new Uint8Array(await blob.arrayBuffer());
        let binary = '';
        for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        const n = pa.length / 4;
        return { width, height, different: different / n, mean: sum / (3 * n), diff: btoa(binary) };
      },
      [dataUrl(pathA), dataUrl(pathB), CHANNEL_TOLERANCE, region],
    );
    if (result.sizes) throw new Error(`${pathA} is ${result.sizes[0]}, ${pathB} is ${result.sizes[1]}`);
    if (diffPath) writeFileSync(diffPath, Buffer.from(result.diff, 'base64'));
    delete result.diff;
    return result;
  } finally {
    await page.close();
  }
}

// The [r, g, b] of a picture at each of `points` ([x, y] pixels).
export async function pixelsAt(browser, path, points) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ([src, points]) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return points.map(([x, y]) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3)));
    }, ['data:image/png;base64,' + readFileSync(path).toString('base64'), points]);
  } finally {
    await page.close();
  }
}
