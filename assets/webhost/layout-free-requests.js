// Runs in every page that shows a person's content, out of reach of the
// page's own scripts: no request that leaves the program waits on where the
// page's parts stand, so that none tells, for one, whether a picture beside
// the page is there (a picture takes its height only once it loads). The
// engine asks for a picture marked to load lazily only once it comes near
// the view, and for the pictures that styles name inside a block whose
// layout is skipped while out of sight (the editing area's blocks, or any
// the page's own style skips) only once that block comes near. Here each
// such picture is asked for as its element comes into the page, wherever it
// stands; the page keeps its markup as it was.
//
// The host calls the function with whether the page's own style sheets may
// name pictures (a page shown with its style sheet): then every element is
// one that may ask for a picture through its style, else only those whose
// markup names one.
(function (styleSheetsOfItsOwn) {
  'use strict';

  // Elements that may ask for a picture only once laid out, or near the
  // view.
  const CANDIDATES = styleSheetsOfItsOwn ? '*'
    : 'img[loading], [style], [background], input[type=image i]';
  // A style as the engine writes it back, whatever escapes it was written
  // with, that names a picture.
  const NAMES_PICTURE = /url\(|image-set\(/i;
  // More new nodes than this in one change: one search from their parent
  // is quicker than one for each.
  const MANY = 64;

  // Eager for a moment: a picture held back loads, and the markup stays as
  // written.
  function loadHeldBack(element) {
    const loading = element.getAttribute('loading');
    if (loading !== null && loading.toLowerCase() !== 'eager') {
      element.setAttribute('loading', 'eager');
      element.setAttribute('loading', loading);
    }
  }

  function askNow(element) {
    if (element.localName === 'img') {
      loadHeldBack(element);
      // The engine may hold a picture back only in its own step after this
      // one, as it does for the pictures a document is read with.
      queueMicrotask(() => loadHeldBack(element));
    }
    const byStyle = styleSheetsOfItsOwn || element.hasAttribute('background')
      || (element.localName === 'input' && /^image$/i.test(element.getAttribute('type') || ''))
      || (!!element.style && NAMES_PICTURE.test(element.style.cssText));
    if (byStyle) {
      // Taking the style takes it in a skipped block too, and with it the
      // pictures it names are asked for.
      getComputedStyle(element).getPropertyValue('background-image');
    }
  }

  function askAllIn(node) {
    const root = node.nodeType === Node.DOCUMENT_NODE ? node.documentElement : node;
    if (!root || root.nodeType !== Node.ELEMENT_NODE) return;
    if (root.matches(CANDIDATES)) askNow(root);
    root.querySelectorAll(CANDIDATES).forEach(askNow);
  }

  new MutationObserver((records) => {
    for (const record of records) {
      if (record.type === 'attributes') {
        if (record.target.matches(CANDIDATES)) askNow(record.target);
      } else if (record.addedNodes.length > MANY) {
        askAllIn(record.target);
      } else {
        record.addedNodes.forEach(askAllIn);
      }
    }
  }).observe(document, {
    childList: true,
    subtree: true,
    attributes: true,
    // A class or id matters where the page's own style sheets choose by it.
    attributeFilter: ['style', 'background', 'type', 'src']
      .concat(styleSheetsOfItsOwn ? ['class', 'id'] : []),
  });
})
