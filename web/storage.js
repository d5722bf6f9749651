// The data folder of the browser build: /data lives in IndexedDB. It is read in before main()
// runs, and written back whole after every save the game makes (crumblePersist), so a reload
// finds the save, the settings and the lives as they were.
var crumbleStorage = {
  folder: "/data",
  busy: false,    // a write-back is running
  again: false,   // another save came while it ran: write back once more when it ends
  lastError: null,
  writes: 0,      // finished write-backs, for the page and its tests
};

Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  FS.mkdir(crumbleStorage.folder);
  FS.mount(IDBFS, {}, crumbleStorage.folder);
  addRunDependency("crumble-data");
  FS.syncfs(true, function (err) {
    // Without IndexedDB (a private window may refuse it) the game still runs, saving for this visit.
    if (err) {
      crumbleStorage.lastError = String(err);
      console.warn("Crumble: saved progress could not be read: " + err);
    }
    removeRunDependency("crumble-data");
  });
});

// One write-back at a time. IDBFS writes the changes of one write-back in one IndexedDB
// transaction, and the game only calls this once a file has been replaced whole (written,
// then renamed over the old one), so the stored folder always holds whole files.
function crumblePersist() {
  if (crumbleStorage.busy) {
    crumbleStorage.again = true;
    return;
  }
  crumbleStorage.busy = true;
  FS.syncfs(false, function (err) {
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
}
Module["crumbleStorage"] = crumbleStorage;
Module["crumblePersist"] = crumblePersist;
