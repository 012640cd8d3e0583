// Design points of a script (768 x 1024, origin bottom-left) to CSS pixels of the page, by the
// game's fixed-height rule: the height is 1024 points, the visible width follows the canvas'
// shape up to 768 points; a wider canvas shows that 3:4 column in its middle.

const DESIGN = { width: 768, height: 1024 };

// `canvas`: its CSS box {left, top, width, height} and its pixel size {pixelWidth, pixelHeight}.
export function designToPage(point, canvas) {
  const { pixelWidth: vw, pixelHeight: vh } = canvas;
  const visibleWidth = Math.min(DESIGN.width, Math.ceil((vw * DESIGN.height) / vh - 1e-6));
  const scale = vh / DESIGN.height;
  // Margins thinner than a point are not kept.
  const margin = vw - visibleWidth * scale;
  const left = margin >= scale ? margin / 2 : 0;
  const viewX = left + point.x * (visibleWidth / DESIGN.width) * scale;
  const viewY = vh - point.y * scale;
  return { x: canvas.left + (viewX * canvas.width) / vw, y: canvas.top + (viewY * canvas.height) / vh };
}
