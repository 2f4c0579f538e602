// Pictures, frames, videos and sound that a page brings stay as the page
// wrote them. The library put every one of them through its picture and
// video dialogs' own code when it loaded them: a link around a picture was
// dropped and the picture moved out of its paragraph or list item, a link
// target around one became a link to the editor's temporary page, sizes in
// any unit were rewritten as pixels, and frames gained attributes they lost
// again on the next opening. Those it frames for its dialogs (the ones a
// person inserts) keep their frames while editing; saving hands the contents
// over without the editor's frames, marks and numbering, as the page's
// author would have written them, and opening the saved page keeps them so.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object (see suneditor-fidelity.js).
const ADDED_METHODS = {
  // Called with the parsed body of every text the editor loads, pastes or
  // inserts: media outside the editor's own frames are embedded, which the
  // library's media handling passes by.
  _keepMedia(body) {
    for (const media of body.querySelectorAll('img,iframe,video,audio')) {
      if (!media.closest('.se-component')) media.setAttribute('data-se-embed', 'true');
    }
  },

  // The contents as saved: the editor's frames give way to what they hold,
  // and the attributes it keeps for its own work are left out. Contents that
  // name none of them are handed out as they are.
  _savedForm(html) {
    if (!/se-component|contenteditable|data-se-embed|data-index|data-file-name|data-file-size|data-origin|data-size|data-proportion|data-align|data-rotate|data-percentage|origin-size|data-image-link|__se__(?:solid|dashed|dotted)/.test(html)) return html;
    const body = this._parser.parseFromString(html, 'text/html').body;
    for (const frame of body.querySelectorAll('.se-component')) {
      // Sizes and alignment the library clears leave their style empty.
      for (const element of frame.querySelectorAll('[style=""]')) element.removeAttribute('style');
      frame.replaceWith(...frame.childNodes);
    }
    for (const element of body.querySelectorAll('[contenteditable]')) element.removeAttribute('contenteditable');
    for (const media of body.querySelectorAll('img,iframe,video,audio')) {
      for (const name of ['data-se-embed', 'data-index', 'data-file-name', 'data-file-size', 'data-origin',
        'data-size', 'data-proportion', 'data-align', 'data-rotate', 'data-rotatex', 'data-rotatey',
        'data-percentage', 'origin-size', 'data-image-link']) media.removeAttribute(name);
    }
    for (const link of body.querySelectorAll('a[data-image-link]')) link.removeAttribute('data-image-link');
    // The rule styles are classes of the editor's own style sheet.
    for (const rule of body.querySelectorAll('hr[class]')) {
      rule.classList.remove('__se__solid', '__se__dashed', '__se__dotted');
      if (!rule.classList.length) rule.removeAttribute('class');
    }
    return this._markupOf(body);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'pictures, frames and videos of a page keep their links, places and sizes, and saved '
    + 'pages hold none of the editor\'s own markup',
  substitutions: [
    {
      why: 'media of the page are embedded as they stand instead of being rebuilt as if inserted '
        + 'with the picture or video dialog; a page\'s own figure needs no frame of the editor\'s',
      find: 'this._normaliseWhiteSpace(body);',
      replace: 'this._keepMedia(body);this._normaliseWhiteSpace(body);',
    },
    {
      why: 'the methods',
      find: 'convertContentsForEditor:function(e){',
      replace: `${METHODS}convertContentsForEditor:function(e){`,
    },
    {
      why: 'the contents handed out are in the author\'s form; the history and the change hook '
        + 'keep the editor\'s',
      find: 'getContents:function(e){return d.getContents(e)}',
      replace: 'getContents:function(e){return d._savedForm(d.getContents(e))}',
    },
  ],
};
