// The persistent folder of BrowserStorage.h: emscripten's IndexedDB file
// system, read back before main runs so the game opens its saved state
// synchronously. Without IndexedDB (some private windows) the folder still
// works, in memory only, and a warning says so.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  var folder = '/persistent';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('persistent-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('persistent storage cannot be read; progress lasts only as long as this page', error);
    removeRunDependency('persistent-storage');
  });
});

// Copies to the browser's storage, one at a time; `synced` counts the
// finished copies (the page's tests wait on it), `failed` those that failed.
Module.persistentStorage = {
  synced: 0,
  failed: 0,
  running: false,
  again: false,
  persist: function () {
    var storage = Module.persistentStorage;
    if (storage.running) {
      storage.again = true;
      return;
    }
    storage.running = true;
    FS.syncfs(false, function (error) {
      storage.running = false;
      if (error) {
        storage.failed++;
        console.warn('progress could not be written to the browser storage', error);
      } else {
        storage.synced++;
      }
      if (storage.again) {
        storage.again = false;
        storage.persist();
      }
    });
  },
};
