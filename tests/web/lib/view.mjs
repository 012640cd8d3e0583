// Design points of a script (768 x 1024, origin bottom-left) to CSS pixels of the page, by the
// game's fixed-height rule: the visible width grows with the canvas' shape, the height is 1024.

const DESIGN = { width: 768, height: 1024 };

// `canvas`: its CSS box {left, top, width, height} and its pixel size {pixelWidth, pixelHeight}.
export function designToPage(point, canvas) {
  const { pixelWidth: vw, pixelHeight: vh } = canvas;
  const visibleWidth = Math.ceil((vw * DESIGN.height) / vh - 1e-6);
  const scale = vh / DESIGN.height;
  const viewX = point.x * (visibleWidth / DESIGN.width) * scale;
  const viewY = vh - point.y * scale;
  return { x: canvas.left + (viewX * canvas.width) / vw, y: canvas.top + (viewY * canvas.height) / vh };
}
