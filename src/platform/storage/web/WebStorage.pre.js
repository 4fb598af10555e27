// Saves and preferences in IndexedDB: the data folder the game resolves by default
// (~/.local/share/duskhouse, HOME being /home/web_user) is an IDBFS mount, read back from
// IndexedDB before main so the first scene finds the progress of the last visit.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var dir = '/home/web_user/.local/share/duskhouse';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('duskhouse-storage');
  FS.syncfs(true, function(err) {
    if (err) console.error('storage: the saved data could not be read from IndexedDB (' + err + '); starting afresh');
    removeRunDependency('duskhouse-storage');
  });
  // One flush at a time; writes during a flush ask for one more when it ends.
  var storage = {busy: false, again: false, flushes: 0};
  storage.flush = function() {
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    FS.syncfs(false, function(err) {
      storage.busy = false;
      storage.flushes++;
      if (err) console.error('storage: the saved data could not be written to IndexedDB (' + err + ')');
      if (storage.again) { storage.again = false; storage.flush(); }
    });
  };
  Module.duskhouseStorage = storage;
});
