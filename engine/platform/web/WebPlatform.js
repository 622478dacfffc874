// The page's half of WebPlatform: the browser's storage under the preferences folder, the safe-area insets,
// the back action, the first touch, the page being hidden, a lost WebGL context, and the automation entry
// `Module.tessel.run`.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var insets = [0, 0, 0, 0];
  var backPresses = 0;
  var touched = false;
  var syncing = false;
  var syncAgain = false;
  // Copies finished, for tests that wait for the storage to hold a save.
  Module.tesselSyncs = 0;

  // The preferences live under SDL's folder for them; IndexedDB keeps it across reloads.
  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir('/libsdl');
    FS.mount(IDBFS, {}, '/libsdl');
    addRunDependency('tessel-storage');
    FS.syncfs(true, function (err) {
      if (err) console.error('Tessel: cannot read the saved game from the browser storage', err);
      removeRunDependency('tessel-storage');
    });
  });

  var afterSync = [];
  // Copies the folder to IndexedDB; a save during a copy is copied again after it.
  Module.tesselSync = function () {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('Tessel: cannot write the saved game to the browser storage', err);
      if (syncAgain) { syncAgain = false; Module.tesselSync(); return; }
      Module.tesselSyncs++;
      afterSync.splice(0).forEach(function (f) { f(); });
    });
  };
  // Runs `f` once what was saved is in the browser storage.
  function whenStored(f) {
    if (syncing) afterSync.push(f);
    else f();
  }

  function readInsets() {
    var probe = document.getElementById('tessel-insets');
    if (!probe) return;
    var st = getComputedStyle(probe);
    insets = [st.paddingTop, st.paddingRight, st.paddingBottom, st.paddingLeft].map(function (v) {
      return parseFloat(v) || 0;
    });
  }

  Module.tesselPage = function (which) {
    switch (which) {
      case 0: return window.devicePixelRatio || 1;
      // Read once a frame (with the top one): the insets change with rotation, and without any event when
      // the browser's bars come and go.
      case 1: readInsets(); return insets[0];
      case 2: case 3: case 4: return insets[which - 1];
      case 5: return backPresses;
      case 6: return touched ? 1 : 0;
      case 7: return Module.canvas ? Module.canvas.getBoundingClientRect().width : 0;
    }
    return 0;
  };

  if (typeof window !== 'undefined') {
    // A probe whose padding is the safe-area insets.
    var probe = document.createElement('div');
    probe.id = 'tessel-insets';
    probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
      'env(safe-area-inset-left)';
    (document.body || document.documentElement).appendChild(probe);
    readInsets();

    // The back action stays on the page: each one is the game's back key, and the entry is put back.
    history.pushState({ tessel: true }, '');
    window.addEventListener('popstate', function () {
      backPresses++;
      history.pushState({ tessel: true }, '');
    });

    ['pointerdown', 'touchstart', 'mousedown', 'keydown'].forEach(function (name) {
      window.addEventListener(name, function () { touched = true; }, { capture: true, passive: true });
    });

    function hidden(h) {
      if (Module.calledRun && Module._tessel_visibility) Module._tessel_visibility(h ? 1 : 0);
    }
    document.addEventListener('visibilitychange', function () { hidden(document.hidden); });

    // A lost WebGL context (the GPU was reset, or the browser took it back) takes every texture with it,
    // and SDL makes none again: the game is paused and saved, and the page starts anew once the context
    // can come back.
    var canvas = Module.canvas;
    if (canvas && canvas.addEventListener) {
      canvas.addEventListener('webglcontextlost', function (e) {
        e.preventDefault();
        hidden(true);
      });
      canvas.addEventListener('webglcontextrestored', function () {
        whenStored(function () { location.reload(); });
      });
    }
    window.addEventListener('pagehide', function () { hidden(true); });
    window.addEventListener('pageshow', function (e) { if (e.persisted) hidden(false); });
  }

  // Runs script lines (one command a line, as in a script file) and answers the scene dump.
  Module.tessel = {
    run: function (lines) {
      var answer = JSON.parse(Module.ccall('tessel_script', 'string', ['string'], [lines]));
      if (answer.error) throw new Error(answer.error);
      return answer;
    },
    readFile: function (path) { return FS.readFile(path); },
  };
})();
