// The data folder lives in the browser's IndexedDB. The game starts only once the stored
// files are back in place, and every file the game closes after writing, renames or deletes
// there is written out again right after the frame that did it, so a closed tab loses
// nothing that was saved.
//
// One tab at a time owns the save: a second tab would start from the same files and then
// write its own over the first one's. It waits instead, saying why, and starts as soon as
// the other tab is closed (the browser then hands it the lock, with the files written out).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/data';
  var syncing = false;
  var again = false;
  // Only once the stored files are read in: writing out before would erase them.
  var kept = false;

  function say(text) {
    if (Module.setStatus) Module.setStatus(text);
  }

  function writeOut() {
    if (!kept) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('glimmerhop: the save could not be stored in the browser: ' + error);
      if (again) {
        again = false;
        writeOut();
      }
    });
  }

  var queued = false;
  function writeOutSoon() {
    if (queued) return;
    queued = true;
    // After the running frame: a save's temporary file and its rename go out together.
    Promise.resolve().then(function () {
      queued = false;
      writeOut();
    });
  }

  function inFolder(path) {
    return typeof path === 'string' && path.indexOf(folder + '/') === 0;
  }

  function watchWrites() {
    var close = FS.close;
    FS.close = function (stream) {
      var wrote = (stream.flags & 3) !== 0;
      var result = close.apply(this, arguments);
      if (wrote && inFolder(stream.path)) writeOutSoon();
      return result;
    };
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      if (inFolder(from) || inFolder(to)) writeOutSoon();
      return result;
    };
    var unlink = FS.unlink;
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      if (inFolder(path)) writeOutSoon();
      return result;
    };
  }

  function readIn() {
    say('Opening your save…');
    FS.syncfs(true, function (error) {
      // When nothing stored can be reached, nothing is written either: play, but keep
      // nothing rather than risk writing over a save this tab could not read.
      kept = !error;
      if (error) {
        console.error('glimmerhop: the browser\'s storage cannot be read: ' + error);
      }
      watchWrites();
      say(kept ? '' : 'Your progress will not be kept in this browser.');
      removeRunDependency('save-folder');
    });
  }

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('save-folder');
  addEventListener('pagehide', writeOut);
  if (!navigator.locks) {
    readIn();
    return;
  }
  var forever = function () {
    return new Promise(function () {});
  };
  navigator.locks.request('glimmerhop-save', { ifAvailable: true }, function (lock) {
    if (lock) {
      readIn();
      return forever();
    }
    say('Glimmerhop is already open in another tab. Close it there and the game starts here.');
    console.log('glimmerhop: already open in another tab');
    // The download's progress would write over the reason the game does not start.
    var setStatus = Module.setStatus;
    Module.setStatus = function () {};
    navigator.locks.request('glimmerhop-save', function () {
      Module.setStatus = setStatus;
      readIn();
      return forever();
    });
    return undefined;
  });
});
