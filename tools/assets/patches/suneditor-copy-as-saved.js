// What the editor hands to other programs, by a copy, a cut or a drag, was
// the engine's writing of the selection: every element carried the computed
// styles of the editor's own style sheets (its font, its colours, the
// "content-visibility" of its blocks, "-webkit-user-drag") and the editor's
// own attributes of pictures ("data-se-embed", "data-origin"), and the plain
// text lost the space before a picture. It now hands over the selection as
// the saved page has it: the selected markup with the elements around it
// that it needs (the inline ones that give it its look, the code block that
// keeps its lines, the list or table of its items or cells), and the
// selection's text, both without the library's caret placeholders
// (suneditor-placeholder-spaces.js). A picture or video in the editor's
// frame goes out without the frame; the frame goes along under a type of
// the editor's own, so that pasting it back into the editor keeps it. The
// drag listener stays on the editing area: the editor is never destroyed,
// and setOptions puts the same listener back as it takes it off.
'use strict';

// The type under which a component's frame travels.
const FRAME_TYPE = 'application/x-pageloom-frame';

/* eslint-disable no-undef */
// Methods added to the library's core object.
const ADDED_METHODS = {
  // The selection's markup and text for another program, or null when
  // nothing of the editing area is selected.
  _selectionForOthers() {
    const selection = this.getSelection();
    if (!selection.rangeCount || selection.isCollapsed) return null;
    const area = this.context.element.wysiwyg;
    const range = selection.getRangeAt(0);
    let at = range.commonAncestorContainer;
    if (at.nodeType !== 1) at = at.parentNode;
    if (!area.contains(at)) return null;
    let copy = this._clipboardCopy(range);
    const wrap = (element) => {
      const outer = element.cloneNode(false);
      outer.appendChild(copy);
      copy = outer;
    };
    const tableParts = /^(THEAD|TBODY|TFOOT|TR)$/;
    if (tableParts.test(at.nodeName) || /^(TABLE|OL|UL|DL)$/.test(at.nodeName)) {
      for (; at !== area && tableParts.test(at.nodeName); at = at.parentNode) wrap(at);
      if (at !== area) wrap(at);
    } else {
      const block = /^(ADDRESS|ARTICLE|ASIDE|BLOCKQUOTE|CAPTION|CENTER|DD|DETAILS|DIALOG|DIR|DIV|DL|DT|FIELDSET|FIGCAPTION|FIGURE|FOOTER|FORM|H[1-6]|HEADER|HGROUP|LEGEND|LI|MAIN|MENU|NAV|OL|P|SECTION|SUMMARY|TABLE|TBODY|TD|TFOOT|TH|THEAD|TR|UL)$/;
      for (; at !== area && !block.test(at.nodeName); at = at.parentNode) {
        wrap(at);
        if (/^(PRE|LISTING|XMP|PLAINTEXT)$/.test(at.nodeName)) break;
      }
    }
    const box = area.ownerDocument.createElement('div');
    box.appendChild(copy);
    return { html: this._savedForm(box.innerHTML), text: this._selectionText(selection) };
  },

  // Puts the selection, as other programs are handed it, into the data of
  // a copy, cut or drag in place of the engine's; false when nothing is
  // selected.
  _handOut(data) {
    const copy = this._selectionForOthers();
    if (!copy || !data) return false;
    data.setData('text/html', copy.html);
    data.setData('text/plain', copy.text);
    return true;
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'what is copied, cut or dragged to other programs is the page\'s markup, without the editor\'s',
  substitutions: [
    {
      why: 'the methods',
      find: 'convertContentsForEditor:function(e){',
      replace: `${METHODS}convertContentsForEditor:function(e){`,
    },
    {
      // A page's own picture stands without the editor's frame: it goes out
      // itself (the library read the frame it has not, and copied nothing).
      why: 'a copied component goes out in the saved form, its frame under the editor\'s own type',
      find: '_setClipboardComponent:function(e,t,n){e.preventDefault(),e.stopPropagation(),'
        + 'n.setData("text/html",t.component.outerHTML)}',
      replace: '_setClipboardComponent:function(e,t,n){e.preventDefault(),e.stopPropagation(),'
        + 'n.setData("text/html",d._savedForm((t.component||t.target).outerHTML)),'
        + `t.component&&n.setData("${FRAME_TYPE}",t.component.outerHTML)}`,
    },
    {
      why: 'a copied selection goes out in the saved form',
      find: 'const n=d.currentFileComponentInfo;n&&!r.isIE&&(u._setClipboardComponent(e,n,t),'
        + 'r.addClass(n.component,"se-component-copy"),',
      replace: 'const n=d.currentFileComponentInfo;!n&&d._handOut(t)&&e.preventDefault(),'
        + 'n&&!r.isIE&&(u._setClipboardComponent(e,n,t),r.addClass(n.component,"se-component-copy"),',
    },
    {
      why: 'a cut selection likewise, and is then deleted as the engine\'s cut deletes it',
      find: 'const n=d.currentFileComponentInfo;n&&!r.isIE&&(u._setClipboardComponent(e,n,t),r.removeItem(n.component),',
      replace: 'const n=d.currentFileComponentInfo;!n&&d._handOut(t)&&(e.preventDefault(),d._wd.execCommand("delete")),'
        + 'n&&!r.isIE&&(u._setClipboardComponent(e,n,t),r.removeItem(n.component||n.target),',
    },
    {
      why: 'a dragged selection likewise',
      find: 't.addEventListener("copy",u.onCopy_wysiwyg,!1),',
      replace: 't.addEventListener("copy",u.onCopy_wysiwyg,!1),t.addEventListener("dragstart",u.onDragOut_wysiwyg,!1),',
    },
    {
      why: 'the drag handler',
      find: 'onCopy_wysiwyg:function(e){',
      replace: 'onDragOut_wysiwyg:function(e){d.currentFileComponentInfo||d._handOut(e.dataTransfer)},'
        + 'onCopy_wysiwyg:function(e){',
    },
    {
      why: 'a frame pasted back into the editor is read from the editor\'s own type first',
      find: 's=i.getData("text/html")',
      replace: `s=i.getData("${FRAME_TYPE}")||i.getData("text/html")`,
    },
  ],
};
