// The web host's page side, run before the program (emcc --pre-js): the saved files in
// the browser's IndexedDB, files fetched when first read, the page's back button and
// visibility, and the host's news for the page (Module.onGameEvent).
Module.platWeb = (function () {
  var savedFolder = null;
  var pushing = false;
  var pushAgain = false;
  var pushQueued = false;

  function underSaves(path) {
    return savedFolder !== null && typeof path === 'string'
      && (path === savedFolder || path.indexOf(savedFolder + '/') === 0);
  }

  // One push at a time; writes that land during a push are pushed after it.
  function push() {
    pushQueued = false;
    if (pushing) {
      pushAgain = true;
      return;
    }
    pushing = true;
    FS.syncfs(false, function (e) {
      pushing = false;
      if (e) {
        err('saves: cannot write to the browser\'s storage: ' + e);
      }
      if (pushAgain) {
        pushAgain = false;
        push();
      } else if (Module.onSavesWritten) {
        Module.onSavesWritten();
      }
    });
  }

  // Called for every change under the saved folder: the push waits for the end of the
  // frame that wrote, so one save of many files goes out once.
  function changed() {
    if (!pushQueued) {
      pushQueued = true;
      setTimeout(push, 0);
    }
  }

  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      if (underSaves(pathOf.apply(null, arguments))) {
        changed();
      }
      return result;
    };
  }

  function restoreSaves(folder) {
    savedFolder = folder.replace(/\/+$/, '');
    FS.mkdirTree(savedFolder);
    var done = function () { Module._plat_web_saves_restored(); };
    try {
      FS.mount(IDBFS, {}, savedFolder);
    } catch (e) {
      err('saves: the browser keeps nothing (' + e + '); this session is not saved');
      savedFolder = null;
      done();
      return;
    }
    watch('write', function (stream) { return stream && stream.path; });
    watch('rename', function (from, to) { return underSaves(from) ? from : to; });
    watch('unlink', function (path) { return path; });
    watch('rmdir', function (path) { return path; });
    watch('truncate', function (path) { return typeof path === 'string' ? path : null; });
    watch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
    watch('mkdir', function (path) { return path; });
    FS.syncfs(true, function (e) {
      if (e) {
        err('saves: cannot read the browser\'s storage: ' + e);
      }
      done();
    });
  }

  // Files that are not in the preloaded data: each appears at once with its size and is
  // fetched from `url` the first time it is read (or earlier through prefetch()). The
  // browser's cache keeps what was fetched.
  var lazy = {};

  function fetchNow(url) {
    var xhr = new XMLHttpRequest();
    xhr.open('GET', url, false);
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    xhr.send(null);
    if (!(xhr.status >= 200 && xhr.status < 300 || xhr.status === 304)) {
      throw new FS.ErrnoError(29); // EIO
    }
    var text = xhr.responseText;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) {
      bytes[i] = text.charCodeAt(i) & 0xff;
    }
    return bytes;
  }

  function addLazyFile(path, url, size) {
    var slash = path.lastIndexOf('/');
    FS.mkdirTree(path.substring(0, slash));
    FS.writeFile(path, new Uint8Array(0));
    var node = FS.lookupPath(path).node;
    var entry = { url: url, size: size, bytes: null, node: node };
    lazy[path] = entry;
    Object.defineProperties(node, {
      contents: {
        get: function () {
          if (!entry.bytes) {
            entry.bytes = fetchNow(entry.url);
          }
          return entry.bytes;
        },
        set: function (value) { entry.bytes = value; },
        configurable: true,
      },
      usedBytes: {
        get: function () { return entry.bytes ? entry.bytes.length : entry.size; },
        set: function (value) { entry.size = value; },
        configurable: true,
      },
    });
  }

  // Fetches a lazy file in the background, so that reading it later does not wait.
  function prefetch(path) {
    var entry = lazy[path];
    if (!entry || entry.bytes || entry.fetching) {
      return;
    }
    entry.fetching = true;
    fetch(entry.url).then(function (r) {
      if (!r.ok) throw new Error(r.status);
      return r.arrayBuffer();
    }).then(function (buffer) {
      if (!entry.bytes) entry.bytes = new Uint8Array(buffer);
    }).catch(function () {
      entry.fetching = false;
    });
  }

  function gameEvent(what) {
    if (Module.onGameEvent) {
      Module.onGameEvent(what);
    }
  }

  // The page's own history entry catches the back button: it becomes the back key and
  // the entry is put back for the next press.
  function catchBackButton() {
    if (!window.history || !history.pushState) {
      return;
    }
    history.pushState({ glimmora: true }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ glimmora: true }, '');
      Module._plat_web_back();
    });
  }

  function watchVisibility() {
    document.addEventListener('visibilitychange', function () {
      Module._plat_web_set_hidden(document.visibilityState === 'hidden' ? 1 : 0);
    });
    window.addEventListener('pagehide', function () {
      Module._plat_web_set_hidden(1);
    });
    window.addEventListener('pageshow', function (e) {
      if (e.persisted) Module._plat_web_set_hidden(0);
    });
  }

  // Browsers start sound only after the player's first gesture; touchstart is not one,
  // so the end of the first touch or click resumes it.
  function resumeAudioOnGesture() {
    var resume = function () {
      var ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (ctx && ctx.state === 'suspended' && ctx.resume) {
        ctx.resume();
      }
    };
    ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (type) {
      document.addEventListener(type, resume, true);
    });
  }

  // Module.lazyFiles names a list of {path, url, size}; fetched at once, in parallel
  // with the program and the data, and waited for before the program starts.
  var lazyList = Module.lazyFiles
    ? fetch(Module.lazyFiles).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.json();
      })
    : null;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    catchBackButton();
    watchVisibility();
    resumeAudioOnGesture();
    if (lazyList) {
      addRunDependency('lazy-files');
      lazyList.then(function (list) {
        list.forEach(function (f) { addLazyFile(f.path, f.url, f.size); });
      }).catch(function (e) {
        err('cannot read the list of level pictures (' + e + '); levels open without them');
      }).then(function () {
        removeRunDependency('lazy-files');
      });
    }
  });

  return {
    restoreSaves: restoreSaves,
    addLazyFile: addLazyFile,
    prefetch: prefetch,
    gameEvent: gameEvent,
  };
})();
