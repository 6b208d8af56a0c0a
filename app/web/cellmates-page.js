// The page around the game: checks for WebGL 2, mounts lasting storage from IndexedDB before
// the game starts, loads an input script named in the address, copies saves back after each
// write, starts sound on the first touch, and offers window.cellmates for tests.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const notice = document.getElementById("notice");
  const problem = document.getElementById("problem");
  const params = new URLSearchParams(window.location.search);

  const page = {
    storageProblem: "",
    scriptLoaded: false,
    firstFrameMs: null,
    ended: null,
    syncs: 0,
    syncing: false,
    syncAgain: false,
    syncWaiters: [],
  };
  window.cellmatesPage = page;

  function fail(text) {
    loading.style.display = "none";
    canvas.style.display = "none";
    problem.textContent = text;
    problem.style.display = "flex";
  }

  function hasWebGl2() {
    try {
      const probe = document.createElement("canvas").getContext("webgl2");
      if (probe) {
        const lose = probe.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
        return true;
      }
    } catch (e) {
      // fall through: no WebGL 2
    }
    return false;
  }

  page.notice = function (text) {
    notice.textContent = text;
    notice.style.display = "flex";
  };

  page.firstFrame = function () {
    page.firstFrameMs = performance.now();
    loading.style.display = "none";
  };

  page.runEnded = function (code) {
    page.ended = { code: code };
    if (code !== 0 && page.firstFrameMs === null) {
      fail("The game could not start. Reload the page to try again.");
    }
  };

  function describe(error) {
    if (!error) return "";
    if (typeof error === "string") return error;
    return error.message || error.name || String(error);
  }

  // One copy to IndexedDB at a time; writes that come while one runs are covered by one more
  // copy after it, since each copy takes every changed file.
  page.sync = function () {
    if (page.storageProblem) return;
    if (page.syncing) {
      page.syncAgain = true;
      return;
    }
    page.syncing = true;
    FS.syncfs(false, function (error) {
      page.syncing = false;
      page.syncs++;
      if (error) {
        page.notice("Progress could not be saved: " + describe(error));
      }
      if (page.syncAgain) {
        page.syncAgain = false;
        page.sync();
        return;
      }
      const waiters = page.syncWaiters;
      page.syncWaiters = [];
      waiters.forEach(function (resolve) { resolve(); });
    });
  };

  function mountStorage() {
    FS.mkdir("/persist");
    FS.mkdir("/session");
    addRunDependency("storage");
    let settled = false;
    const settle = function (why) {
      if (settled) return;
      settled = true;
      page.storageProblem = why;
      if (why) {
        try { FS.unmount("/persist"); } catch (e) { /* never mounted */ }
      }
      removeRunDependency("storage");
    };
    try {
      if (!window.indexedDB) throw new Error("this browser keeps no IndexedDB");
      FS.mount(IDBFS, {}, "/persist");
      FS.syncfs(true, function (error) {
        settle(error ? "storage is blocked (" + describe(error) + ")" : "");
      });
    } catch (error) {
      settle("storage is blocked (" + describe(error) + ")");
    }
  }

  // Only a plain file name beside the page: the address must not reach anywhere else.
  function loadScript() {
    const name = params.get("script");
    if (name === null) return;
    if (!/^[A-Za-z0-9_.-]+$/.test(name) || name.startsWith(".")) {
      console.warn("cellmates: ignoring the script name " + JSON.stringify(name));
      return;
    }
    addRunDependency("script");
    fetch(name).then(function (response) {
      if (!response.ok) throw new Error(response.status + " " + response.statusText);
      return response.text();
    }).then(function (text) {
      FS.mkdirTree("/input");
      FS.writeFile("/input/script.txt", text);
      page.scriptLoaded = true;
    }).catch(function (error) {
      console.warn("cellmates: the script " + name + " cannot be loaded: " + describe(error));
    }).finally(function () {
      removeRunDependency("script");
    });
  }

  // Browsers keep sound off until the player touches the page; the game's sounds wait in its
  // mixer until then instead of being dropped.
  function startSoundOnTouch() {
    const resume = function () {
      const sdl = window.Module && window.Module.SDL2;
      const context = sdl && sdl.audioContext;
      if (context && context.state === "suspended") context.resume();
    };
    ["pointerdown", "pointerup", "touchend", "keydown", "click"].forEach(function (type) {
      window.addEventListener(type, resume, { capture: true, passive: true });
    });
  }

  // The game's log lines carry their level; errors stay errors in the console.
  function logLine(text) {
    if (/^\S+ ERROR /.test(text)) console.error(text);
    else if (/^\S+ WARNING /.test(text)) console.warn(text);
    else console.log(text);
  }

  window.cellmates = {
    state: function () {
      return JSON.parse(UTF8ToString(Module._cellmates_state()));
    },
    dropPlan: function () {
      return JSON.parse(UTF8ToString(Module._cellmates_drop_plan()));
    },
    // Resolves once every save so far is in IndexedDB.
    saved: function () {
      if (!page.syncing) return Promise.resolve();
      return new Promise(function (resolve) { page.syncWaiters.push(resolve); });
    },
    firstFrameMs: function () { return page.firstFrameMs; },
    ended: function () { return page.ended; },
    storageProblem: function () { return page.storageProblem; },
  };

  if (!hasWebGl2()) {
    fail("Cellmates needs WebGL 2, which this browser does not offer (or has turned off). " +
         "Try a current Chrome, Firefox or Safari.");
    return;
  }
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  canvas.addEventListener("webglcontextlost", function (e) {
    e.preventDefault();
    fail("The graphics stopped working. Reload the page to play on.");
  });
  startSoundOnTouch();

  window.Module = {
    canvas: canvas,
    preRun: [mountStorage, loadScript],
    print: logLine,
    printErr: logLine,
    setStatus: function () {},
    onAbort: function (what) {
      fail("The game stopped with an error: " + describe(what));
    },
  };
  const game = document.createElement("script");
  game.src = "cellmates.js";
  game.async = true;
  game.onerror = function () { fail("The game could not be loaded."); };
  document.body.appendChild(game);
})();
