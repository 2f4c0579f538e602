// The editor's page is a temporary file of the program's. The link dialog
// put that page's own path before every relative address typed into it
// ("next.html" became "file:///tmp/pageloom-…/editor.html/next.html"), and
// where the dialogs read the address of a link, picture, video or sound they
// read it as the browser resolves it against that page, so pressing OK wrote
// the resolved address back, and a link into another page lost its page
// ("other.html#part" became "#part"). Addresses are kept as written instead;
// and whatever still resolves one against the editor's page, saving gives it
// back as it was written.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object (see suneditor-fidelity.js).
const ADDED_METHODS = {
  // Addresses resolved against the editor's page (against its base, which
  // the program gives a folder of its own for each opened page) go back to
  // the relative form they came from; a link to a part of that page to its
  // "#" alone.
  _writtenAddresses(html) {
    const page = document.baseURI.replace(/[?#].*$/, '');
    const folder = page.replace(/[^/]*$/, '');
    if (!html.includes(folder)) return html;
    const body = this._parser.parseFromString(html, 'text/html').body;
    for (const element of body.querySelectorAll('[href],[src],[poster],[cite]')) {
      for (const name of ['href', 'src', 'poster', 'cite']) {
        const value = element.getAttribute(name);
        if (value === null) continue;
        if (value.startsWith(page + '#')) element.setAttribute(name, value.substring(page.length));
        else if (value.startsWith(folder)) element.setAttribute(name, value.substring(folder.length));
      }
    }
    return this._markupOf(body);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'no saved page holds the address of the editor\'s temporary page',
  substitutions: [
    {
      why: 'a relative address typed into the link dialog stays relative',
      find: '/^www\\./.test(t)?"http://"+t:this.context.anchor.host+(/^\\//.test(t)?"":"/")+t:i+t:""',
      replace: '/^www\\./.test(t)?"http://"+t:t:i+t:""',
    },
    {
      why: 'the link dialog shows and keeps a link\'s address as written',
      find: 'const t=this.options.linkNoPrefix?e.linkAnchor.href.replace(e.linkAnchor.origin+"/",""):e.linkAnchor.href;e.linkValue=e.preview.textContent=e.urlInput.value=/\\#.+$/.test(t)?t.substr(t.lastIndexOf("#")):t,',
      replace: 'const t=e.linkAnchor.getAttribute("href")||"";e.linkValue=e.preview.textContent=e.urlInput.value=t,',
    },
    {
      why: 'the picture dialog keeps the address of the link around a picture as written',
      find: 'setCtx:function(e,t){e&&(t.linkAnchor=e,t.linkValue=e.href,',
      replace: 'setCtx:function(e,t){e&&(t.linkAnchor=e,t.linkValue=e.getAttribute("href")||"",',
    },
    {
      why: 'the picture dialog keeps the picture\'s address as written',
      find: 'src._linkValue=t.previewSrc.textContent=t.imgUrlFile.value=t._element.src)',
      replace: 'src._linkValue=t.previewSrc.textContent=t.imgUrlFile.value=t._element.getAttribute("src")||"")',
    },
    {
      why: 'the video dialog keeps the video\'s address as written',
      find: 't._linkValue=t.preview.textContent=t.videoUrlFile.value=t._element.src||(t._element.querySelector("source")||"").src||""',
      replace: 't._linkValue=t.preview.textContent=t.videoUrlFile.value=t._element.getAttribute("src")||(t._element.querySelector("source[src]")||t._element).getAttribute("src")||""',
    },
    {
      why: 'the sound dialog keeps the sound\'s address as written',
      find: '!0,t._linkValue=t.preview.textContent=t.audioUrlFile.value=t._element.src,',
      replace: '!0,t._linkValue=t.preview.textContent=t.audioUrlFile.value=t._element.getAttribute("src")||"",',
    },
    {
      why: 'the same when the sound dialog opens again',
      find: 'e._linkValue=e.preview.textContent=e.audioUrlFile.value=e._element.src}',
      replace: 'e._linkValue=e.preview.textContent=e.audioUrlFile.value=e._element.getAttribute("src")||""}',
    },
    {
      why: 'the methods',
      find: 'convertContentsForEditor:function(e){',
      replace: `${METHODS}convertContentsForEditor:function(e){`,
    },
    {
      why: 'saving gives back addresses resolved against the editor\'s page as written',
      find: 'getContents:function(e){return d._savedForm(d.getContents(e))}',
      replace: 'getContents:function(e){return d._writtenAddresses(d._savedForm(d.getContents(e)))}',
    },
  ],
};
