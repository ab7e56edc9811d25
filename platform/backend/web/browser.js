// The web host's page side, run before the program (emcc --pre-js): the saved files in
// the browser's IndexedDB, files fetched when first read or once the menu shows, the
// page's back button and visibility, and the host's news for the page
// (Module.onGameEvent).
Module.platWeb = (function () {
  // --- saves ---
  // The saved folder is IndexedDB through Emscripten's IDBFS; a push copies it there
  // after each frame that wrote to it. A page that is closing cannot wait for IndexedDB,
  // so what changed since the last finished push goes to localStorage at once (it is
  // synchronous) and is put back over the folder on the next visit.
  var savedFolder = null;
  var pushing = false;
  var pushAgain = false;
  var pushQueued = false;
  var dirty = {}; // paths changed since the last push began
  var inFlight = {}; // paths the running push carries
  var RESCUE_LIMIT = 1 << 20; // a larger file (a long log) waits for the next push

  function rescueKey() {
    return 'glimmora-unsaved:' + savedFolder;
  }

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
    inFlight = dirty;
    dirty = {};
    FS.syncfs(false, function (e) {
      pushing = false;
      if (e) {
        err('saves: cannot write to the browser\'s storage: ' + e);
        for (var p in inFlight) dirty[p] = true;
      }
      inFlight = {};
      if (pushAgain) {
        pushAgain = false;
        push();
        return;
      }
      if (!e && Object.keys(dirty).length === 0) {
        try { localStorage.removeItem(rescueKey()); } catch (ignored) { /* no storage */ }
      }
      if (Module.onSavesWritten) {
        Module.onSavesWritten();
      }
    });
  }

  // Called for every change under the saved folder: the push waits for the end of the
  // frame that wrote, so one save of many files goes out once.
  function changed(path) {
    dirty[path] = true;
    if (!pushQueued) {
      pushQueued = true;
      setTimeout(push, 0);
    }
  }

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // The page is closing: what no push has carried yet goes to localStorage now.
  function rescue() {
    if (savedFolder === null) {
      return;
    }
    var files = {};
    var any = false;
    var paths = Object.keys(dirty).concat(Object.keys(inFlight));
    paths.forEach(function (path) {
      var found = FS.analyzePath(path);
      if (!found.exists) {
        files[path] = null;
        any = true;
      } else if (FS.isFile(found.object.mode) && found.object.usedBytes <= RESCUE_LIMIT) {
        files[path] = toBase64(FS.readFile(path));
        any = true;
      }
    });
    if (!any) {
      return;
    }
    try {
      localStorage.setItem(rescueKey(), JSON.stringify(files));
    } catch (e) {
      err('saves: cannot keep the last changes (' + e + ')');
    }
    push(); // and maybe it still makes it
  }

  // Puts back what a closing page kept; true when there was something.
  function restoreRescued() {
    var text = null;
    try { text = localStorage.getItem(rescueKey()); } catch (ignored) { /* no storage */ }
    if (!text) {
      return false;
    }
    var files;
    try {
      files = JSON.parse(text);
    } catch (e) {
      return false;
    }
    Object.keys(files).forEach(function (path) {
      if (!underSaves(path)) return;
      try {
        if (files[path] === null) {
          if (FS.analyzePath(path).exists) FS.unlink(path);
        } else {
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, fromBase64(files[path]));
        }
      } catch (e) {
        err('saves: cannot put back ' + path + ' (' + e + ')');
      }
    });
    return true;
  }

  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      [].concat(pathOf.apply(null, arguments)).forEach(function (path) {
        if (underSaves(path)) {
          changed(path);
        }
      });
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
    FS.syncfs(true, function (e) {
      if (e) {
        err('saves: cannot read the browser\'s storage: ' + e);
      }
      restoreRescued(); // before the watch: it is pushed below, not twice
      watch('write', function (stream) { return stream && stream.path; });
      watch('rename', function (from, to) { return [from, to]; });
      watch('unlink', function (path) { return path; });
      watch('rmdir', function (path) { return path; });
      watch('truncate', function (path) { return typeof path === 'string' ? path : null; });
      watch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
      watch('mkdir', function (path) { return path; });
      push();
      done();
    });
  }

  // Files that are not in the preloaded data: each appears at once with its size and is
  // fetched from `url` the first time it is read (or earlier through prefetch()). The
  // browser's cache keeps what was fetched. Those of the groups in Module.laterGroups
  // (default "later": the sounds) are fetched when the page calls fetchLater() (once
  // the menu shows), and the game is told as each arrives.
  var lazy = {};
  var fetchedUrls = [];

  function arrived(entry) {
    fetchedUrls.push(entry.url);
    if (api.onFetched) api.onFetched(entry.url);
    tell('_plat_web_files_arrived');
  }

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

  function addLazyFile(path, url, size, group, bytes) {
    var slash = path.lastIndexOf('/');
    FS.mkdirTree(path.substring(0, slash));
    FS.writeFile(path, new Uint8Array(0));
    var node = FS.lookupPath(path).node;
    var entry = { url: url, size: size, bytes: bytes || null, node: node, group: group };
    lazy[path] = entry;
    if (bytes) fetchedUrls.push(url);
    Object.defineProperties(node, {
      contents: {
        get: function () {
          if (!entry.bytes) {
            entry.bytes = fetchNow(entry.url);
            arrived(entry);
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

  // Fetches the lazy files under `folder` in the background, so that reading them
  // later does not wait.
  function prefetchFolder(folder) {
    Object.keys(lazy).forEach(function (path) {
      if (path.indexOf(folder) === 0) prefetch(path);
    });
  }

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
      if (!entry.bytes) {
        entry.bytes = new Uint8Array(buffer);
        arrived(entry);
      }
    }).catch(function () {
      entry.fetching = false;
    });
  }

  function prefetchGroup(group) {
    Object.keys(lazy).forEach(function (path) {
      if (lazy[path].group === group) prefetch(path);
    });
  }

  // False while `path` is a file still on its way (the game waits for it or goes on
  // without it); true for every other path.
  function fileReady(path) {
    var entry = lazy[path];
    return !entry || !!entry.bytes;
  }

  function gameEvent(what) {
    if (what === 'ended') {
      leave();
    }
    if (Module.onGameEvent) {
      Module.onGameEvent(what);
    }
  }

  // The page's own history entry catches the back button: it becomes the back key and
  // the entry is put back for the next press. Once the game has ended (the back key on
  // the menu ends it, as on a phone), back leaves the page as it would any other.
  var ended = false;

  function catchBackButton() {
    if (!window.history || !history.pushState) {
      return;
    }
    history.pushState({ glimmora: true }, '');
    window.addEventListener('popstate', function () {
      if (ended) {
        history.back();
        return;
      }
      history.pushState({ glimmora: true }, '');
      tell('_plat_web_back');
    });
  }

  function leave() {
    ended = true;
    if (window.history && history.length > 2) {
      history.go(-2); // past the page's own entry
    }
  }

  // The program's exports exist once it runs; the page's events may come earlier.
  function tell(name, value) {
    if (Module.calledRun && Module[name]) {
      Module[name](value);
    }
  }

  function watchVisibility() {
    // A hidden page may be closed without another word (a phone does that), so it
    // keeps its last changes as a closing one does.
    document.addEventListener('visibilitychange', function () {
      var hidden = document.visibilityState === 'hidden';
      tell('_plat_web_set_hidden', hidden ? 1 : 0);
      if (hidden) rescue();
    });
    window.addEventListener('pagehide', function () {
      tell('_plat_web_set_hidden', 1);
      rescue();
    });
    window.addEventListener('pageshow', function (e) {
      if (e.persisted) tell('_plat_web_set_hidden', 0);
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

  // Module.lazyFiles is the list of {path, url, size, group}, or the address of one
  // (fetched at once, in parallel with the program and the data, and waited for before
  // the program starts). Module.lazyBytes holds those the page fetched already, by path.
  var lazyList = typeof Module.lazyFiles === 'string'
    ? fetch(Module.lazyFiles).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.json();
      })
    : Module.lazyFiles ? Promise.resolve(Module.lazyFiles) : null;
  var lazyBytes = Module.lazyBytes || {};

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    catchBackButton();
    watchVisibility();
    resumeAudioOnGesture();
    if (lazyList) {
      addRunDependency('lazy-files');
      lazyList.then(function (list) {
        list.forEach(function (f) { addLazyFile(f.path, f.url, f.size, f.group, lazyBytes[f.path]); });
        lazyBytes = null;
      }).catch(function (e) {
        err('cannot read the list of level pictures (' + e + '); levels open without them');
      }).then(function () {
        removeRunDependency('lazy-files');
      });
    }
  });

  var api = {
    restoreSaves: restoreSaves,
    addLazyFile: addLazyFile,
    prefetch: prefetch,
    prefetchFolder: prefetchFolder,
    fileReady: fileReady,
    fetchLater: function () { (Module.laterGroups || ['later']).forEach(prefetchGroup); },
    fetchedUrls: function () { return fetchedUrls.slice(); },
    gameEvent: gameEvent,
    onFetched: null, // set by the page: called with each lazy file's address as it arrives
    hasWebGL: function () {
      try {
        var c = document.createElement('canvas');
        return !!(c.getContext('webgl2') || c.getContext('webgl') || c.getContext('experimental-webgl'));
      } catch (e) {
        return false;
      }
    },
  };
  return api;
})();
