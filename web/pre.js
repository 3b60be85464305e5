// Runs before the game starts: the data folder is an IndexedDB-backed folder, read in before
// main() and written back after every change the game makes to it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const folder = '/data';
  ENV.EIGHTFOLD_DATA_DIR = folder;
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('eightfold-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('eightfold: cannot read the saved data: ' + err);
    removeRunDependency('eightfold-data');
  });

  // One write-back at a time; changes made while one runs get another after it.
  let running = false, again = false, queued = false;
  function writeBack() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('eightfold: cannot keep the saved data: ' + err);
      else if (Module.onDataKept) Module.onDataKept();
      if (again) { again = false; writeBack(); }
    });
  }
  // The game calls this after each file it writes (its store saves unsaved writes half a second
  // after they were made); the copy goes a quarter of a second after the first change, so a
  // burst of files is one copy and every write is in IndexedDB within a second.
  const copyDelayMs = 250;
  Module.eightfoldDataChanged = function () {
    if (queued) return;
    queued = true;
    setTimeout(function () { queued = false; writeBack(); }, copyDelayMs);
  };
  // Hidden or closed, the page may get no further frame: save and copy now.
  function leaving() {
    if (Module._eightfold_flush && runtimeInitialized) Module._eightfold_flush();
    writeBack();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') leaving();
  });
  window.addEventListener('pagehide', leaving);
});
