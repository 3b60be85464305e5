// The pixels the canvas gets per CSS pixel. SDL sizes its drawing buffer as the canvas's CSS
// size times this (at the start and on every resize); the page caps it (Module.drawingRatio
// in index.html) so that a dense phone screen does not cost the full device resolution every
// frame: the browser scales the smaller picture up.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    if (Module['drawingRatio']) return Module['drawingRatio']();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
