// Browsers keep a page's sound off until the player touches it. SDL's browser audio hands its
// audio context here when it opens; it is started on the first touch, click or key press.
function autoResumeAudioContext(context) {
  var events = ["touchend", "mousedown", "keydown"];
  function start() {
    if (context.state === "running") {
      events.forEach(function (type) { document.removeEventListener(type, start, true); });
      return;
    }
    context.resume();
  }
  events.forEach(function (type) { document.addEventListener(type, start, true); });
}
