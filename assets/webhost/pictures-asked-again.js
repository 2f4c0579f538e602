// Runs in every page that shows a person's content, out of reach of the
// page's own scripts. The host turns away a picture beside the page while
// too many requests are on their way (each holds descriptors of the
// program's), and once there is room calls askAgainForPictures: pictures
// beside the page that failed name their address again, oldest first, at
// most room of them. It answers whether more may want naming: pictures
// failed and not named again yet, or still on their way.
(function () {
  'use strict';

  // How often one picture names its address again before it stays failed
  // (a missing file fails each time).
  const TRIES = 5;
  const failed = new Set();
  const tries = new WeakMap();

  function isLocal(picture) {
    try {
      return new URL(picture.src).protocol === 'file:';
    } catch (e) {
      return false;
    }
  }

  window.addEventListener('error', function (event) {
    const picture = event.target;
    if (picture instanceof HTMLImageElement && isLocal(picture) && (tries.get(picture) || 0) < TRIES) {
      failed.add(picture);
    }
  }, true);

  window.askAgainForPictures = function (room) {
    for (const picture of failed) {
      if (room === 0) break;
      failed.delete(picture);
      if (!picture.isConnected || !isLocal(picture)) continue;
      tries.set(picture, (tries.get(picture) || 0) + 1);
      // The same address again, as written: the engine keeps no failed
      // picture, and the markup stays as it was.
      picture.setAttribute('src', picture.getAttribute('src'));
      room -= 1;
    }
    if (failed.size > 0) return true;
    for (const picture of document.images) {
      if (!picture.complete && isLocal(picture)) return true;
    }
    return false;
  };
})();
