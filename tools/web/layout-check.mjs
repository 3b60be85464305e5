// Holds the page's current frame against a phone's minimums: no text under minTextCss and no
// touch target narrower or lower than minTargetCss, in CSS pixels of the page as it is laid out.
// The game reports its texts and touch areas in logical pixels of its 1280x720 canvas
// (eightfold_layout); the canvas element's box gives the scale the letterbox draws them at.
//
// 56 CSS px is 9 mm on a 6.5-inch phone whose screen is 915x412 CSS px: its diagonal of
// 1003 CSS px over 6.5 inches is about 154 CSS px an inch, and 9 mm is 0.354 inch.
//
//     import { checkLayout } from './layout-check.mjs';
//     const problems = await checkLayout(page);   // [] when everything is big enough

const canvasSize = { width: 1280, height: 720 };

export async function checkLayout(page, { minTextCss = 12, minTargetCss = 56 } = {}) {
  const { report, box } = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { report: Module.ccall('eightfold_layout', 'string', [], []), box: { w: r.width, h: r.height } };
  });
  const layout = JSON.parse(report);
  if (!layout.texts || !layout.targets) throw new Error(`no layout report from the page: ${report}`);
  // The picture is letterboxed into the canvas element: the smaller of the two ratios.
  const scale = Math.min(box.w / canvasSize.width, box.h / canvasSize.height);
  const css = v => Math.round(v * scale * 10) / 10;
  const problems = [];
  for (const t of layout.texts)
    if (t.fontSize * scale < minTextCss)
      problems.push(`text ${t.path} "${t.text}": font ${t.fontSize} px = ${css(t.fontSize)} CSS px, under ${minTextCss}`);
  for (const t of layout.targets) {
    const [, , w, h] = t.rect;
    if (w * scale < minTargetCss || h * scale < minTargetCss)
      problems.push(`${t.kind} ${t.path}: ${css(w)}x${css(h)} CSS px, under ${minTargetCss}`);
  }
  return problems;
}
