// The data folder of the browser build: /data lives in IndexedDB. One tab at a time is its
// writer: it reads the folder in before main() runs and writes it back after every save the
// game makes (crumblePersist). A second tab says the game is open elsewhere and starts only
// when the first lets go (or is told to); a tab that lost the role never writes again and
// reloads before it plays on. A read that failed never writes back over what is stored.
var crumbleStorage = {
  folder: "/data",
  writer: false,       // this tab may write the folder back
  lost: false,         // it was the writer and another tab took over
  readFailed: false,   // the stored folder could not be read: nothing is written back
  busy: false,         // a write-back is running
  again: false,        // another save came while it ran: write back once more when it ends
  lastError: null,
  writes: 0,           // finished write-backs, for the page and its tests
};

// --- one writing tab ----------------------------------------------------------------------
// Web Locks where the page has them (a secure context); else a broadcast channel, where the
// running tab answers a newcomer. Without either, the tab just plays.
var crumbleTabs = (function () {
  var LOCK = "crumble-writer";
  var started = false;
  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("crumble-tabs") : null;
  var show = function (text, button, action) {
    if (Module["crumbleNotice"]) Module["crumbleNotice"](text, button, action);
  };
  var hide = function () {
    if (Module["crumbleNotice"]) Module["crumbleNotice"](null);
  };
  var ELSEWHERE = "Crumble is open in another tab.";

  // This tab no longer writes; it reloads (reading what the other tab stored) to play again.
  function lose() {
    if (!crumbleStorage.writer) return;
    crumbleStorage.writer = false;
    crumbleStorage.lost = true;
    if (Module["pauseMainLoop"]) Module["pauseMainLoop"]();
    show(ELSEWHERE, "Play here", function () {
      sessionStorage.setItem("crumbleTakeOver", "1");
      location.reload();
    });
  }

  function begin(start) {
    if (started) {
      // The role came back to a tab that had lost it: what it holds is old, so it reloads.
      if (crumbleStorage.lost) location.reload();
      return;
    }
    started = true;
    crumbleStorage.writer = true;
    hide();
    start();
  }

  function withLocks(start) {
    var hold = function (lock) {
      if (!lock) return undefined;
      begin(start);
      return new Promise(function () {});  // held for the page's life
    };
    var watch = function (request) {
      request.catch(function (e) {
        if (e && e.name === "AbortError") lose();  // another tab took the lock
      });
    };
    if (sessionStorage.getItem("crumbleTakeOver")) {
      sessionStorage.removeItem("crumbleTakeOver");
      watch(navigator.locks.request(LOCK, { steal: true }, hold));
      return;
    }
    watch(navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return hold(lock);
      show(ELSEWHERE, "Play here", function () {
        watch(navigator.locks.request(LOCK, { steal: true }, hold));
      });
      // Or the other tab closes: this one starts then.
      watch(navigator.locks.request(LOCK, hold));
      return undefined;
    }));
  }

  function withChannel(start) {
    var answered = false;
    channel.onmessage = function (e) {
      var m = e.data || {};
      if (m.type === "who" && crumbleStorage.writer) channel.postMessage({ type: "here" });
      if (m.type === "here") answered = true;
      if (m.type === "takeover" && crumbleStorage.writer) {
        lose();
        channel.postMessage({ type: "released" });
      }
      if ((m.type === "released" || m.type === "bye") && !started && answered) begin(start);
    };
    addEventListener("pagehide", function () {
      if (crumbleStorage.writer) channel.postMessage({ type: "bye" });
    });
    var takeOver = function () {
      channel.postMessage({ type: "takeover" });
      // A tab that cannot answer (frozen, closed) does not keep this one waiting.
      setTimeout(function () { if (!started) begin(start); }, 1500);
    };
    if (sessionStorage.getItem("crumbleTakeOver")) {
      sessionStorage.removeItem("crumbleTakeOver");
      answered = true;
      takeOver();
      return;
    }
    channel.postMessage({ type: "who" });
    setTimeout(function () {
      if (!answered) begin(start);
      else show(ELSEWHERE, "Play here", takeOver);
    }, 300);
  }

  return {
    // Calls start once this tab is the writer.
    whenWriter: function (start) {
      if (navigator.locks && navigator.locks.request) withLocks(start);
      else if (channel) withChannel(start);
      else begin(start);
    },
    lose: lose,
  };
})();

// Reads and writes of the folder never overlap, in this tab or across tabs: a tab that takes
// over reads only after a write the other had begun has ended.
function crumbleExclusive(work) {
  if (navigator.locks && navigator.locks.request)
    navigator.locks.request("crumble-io", function () { return new Promise(work); });
  else work(function () {});
}

Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  FS.mkdir(crumbleStorage.folder);
  FS.mount(IDBFS, {}, crumbleStorage.folder);
  addRunDependency("crumble-data");
  crumbleTabs.whenWriter(function () {
    crumbleExclusive(function (done) {
      FS.syncfs(true, function (err) {
        done();
        if (err) {
          // The game runs, but what it saves now must not replace the stored progress.
          crumbleStorage.readFailed = true;
          crumbleStorage.lastError = String(err);
          console.warn("Crumble: saved progress could not be read: " + err);
          if (Module["crumbleNotice"])
            Module["crumbleNotice"]("Your progress could not be read. Play on here, or try again; nothing stored is changed.",
                                    "Try again", function () { location.reload(); }, "Play on");
        }
        removeRunDependency("crumble-data");
      });
    });
  });
});

// One write-back at a time. IDBFS writes the changes of one write-back in one IndexedDB
// transaction, and the game only calls this once a file has been replaced whole (written,
// then renamed over the old one), so the stored folder always holds whole files.
function crumblePersist() {
  if (!crumbleStorage.writer || crumbleStorage.readFailed) return;
  if (crumbleStorage.busy) {
    crumbleStorage.again = true;
    return;
  }
  crumbleStorage.busy = true;
  crumbleExclusive(function (done) {
    // The role may have gone while waiting for the turn.
    if (!crumbleStorage.writer) {
      crumbleStorage.busy = false;
      done();
      return;
    }
    FS.syncfs(false, function (err) {
      done();
      crumbleStorage.busy = false;
      if (err) {
        crumbleStorage.lastError = String(err);
        console.warn("Crumble: progress could not be stored: " + err);
      } else {
        crumbleStorage.writes++;
      }
      if (crumbleStorage.again) {
        crumbleStorage.again = false;
        crumblePersist();
      }
    });
  });
}

// Hiding the page (a phone closes hidden tabs without a word): the game has stored its state
// by then (it pauses on hiding); what is not yet written back goes now.
function crumbleFlush() {
  if (crumbleStorage.busy) crumbleStorage.again = true;
  else crumblePersist();
}
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden") crumbleFlush();
});

// Leaving the page: the game stores what a pause stores, and every file of the folder goes to
// IndexedDB in one transaction begun before the handler returns (a write-back's several steps
// would not all run once the page is gone). The entries are the ones a write-back makes.
addEventListener("pagehide", function () {
  if (!crumbleStorage.writer || crumbleStorage.readFailed) return;
  if (Module["_crumble_leaving"]) Module["_crumble_leaving"]();
  var db = IDBFS.dbs[crumbleStorage.folder];
  if (!db) return;
  try {
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    FS.readdir(crumbleStorage.folder).forEach(function (name) {
      var file = crumbleStorage.folder + "/" + name;
      var stat = FS.stat(file);
      if (!FS.isFile(stat.mode)) return;
      store.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(file) }, file);
    });
    // Committed now: a transaction still open when the page goes is dropped.
    if (transaction.commit) transaction.commit();
  } catch (e) {
    console.warn("Crumble: progress could not be stored on leaving: " + e);
  }
});

Module["crumbleStorage"] = crumbleStorage;
Module["crumblePersist"] = crumblePersist;
Module["crumbleTabs"] = crumbleTabs;
