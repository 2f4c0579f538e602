// The library cancelled the engine's own paste or drop only once its handler
// had inserted the markup: when the handler threw on the way (a class set on
// an element of a drawing, a fault anywhere in the insertion), the engine
// then pasted the clipboard's markup a second time, uncleaned, and what the
// handler had inserted before it threw stayed half done. An insertion that
// failed was likewise tried again with the engine's own command, beside the
// half that had gone in. The engine's default is now cancelled first, and a
// paste, drop or insertion that fails takes back every change it made to
// the editing area: a paste or drop leaves the page as it was; an insertion
// the program asked for is then made by the engine's command alone, once.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object.
const ADDED_METHODS = {
  // What run returns; should it throw, every change it made to the editing
  // area is taken back, the selection set as it was, and the error passed
  // on (rethrow) or told on the console.
  _unchangedOnError(run, rethrow) {
    const area = this.context.element.wysiwyg;
    const selection = this.getSelection();
    // Its ends as they stand: a range would follow the nodes taken out.
    const range = selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
    const ends = range && [range.startContainer, range.startOffset, range.endContainer, range.endOffset];
    const watch = new MutationObserver(() => {});
    watch.observe(area, {
      childList: true, subtree: true, attributes: true, attributeOldValue: true,
      characterData: true, characterDataOldValue: true,
    });
    try {
      return run();
    } catch (error) {
      const changes = watch.takeRecords();
      for (let i = changes.length - 1; i >= 0; i -= 1) this._undoChange(changes[i]);
      if (ends) selection.setBaseAndExtent(...ends);
      if (rethrow) throw error;
      console.warn('[SUNEDITOR.paste.fail] ' + error);
      return false;
    } finally {
      watch.disconnect();
    }
  },

  // A paste or drop by run: whole, or not at all.
  _pasteWhole(run) {
    this._pasting = true;
    try {
      return this._unchangedOnError(run, false);
    } finally {
      this._pasting = false;
    }
  },

  // Takes back one recorded change; taken back newest first, each finds
  // the tree as the change left it.
  _undoChange(change) {
    const target = change.target;
    if (change.type === 'attributes') {
      if (change.oldValue === null) target.removeAttributeNS(change.attributeNamespace, change.attributeName);
      else target.setAttributeNS(change.attributeNamespace, change.attributeName, change.oldValue);
    } else if (change.type === 'characterData') {
      target.data = change.oldValue;
    } else {
      for (const node of change.addedNodes) if (node.parentNode === target) target.removeChild(node);
      const next = change.nextSibling && change.nextSibling.parentNode === target ? change.nextSibling : null;
      for (const node of change.removedNodes) target.insertBefore(node, next);
    }
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a paste, drop or insertion goes in once, cleaned, or not at all',
  substitutions: [
    {
      why: 'the methods',
      find: 'convertContentsForEditor:function(e){',
      replace: `${METHODS}convertContentsForEditor:function(e){`,
    },
    {
      why: 'a paste cancels the engine\'s own first and fails whole',
      find: 'onPaste_wysiwyg:function(e){const t=r.isIE?a.clipboardData:e.clipboardData;'
        + 'return!t||u._dataTransferAction("paste",e,t)}',
      replace: 'onPaste_wysiwyg:function(e){const t=r.isIE?a.clipboardData:e.clipboardData;'
        + 'return!t||(e.preventDefault(),d._pasteWhole((()=>u._dataTransferAction("paste",e,t))))}',
    },
    {
      why: 'a drop likewise',
      find: 'return!t||(d.removeNode(),u._setDropLocationSelection(e),u._dataTransferAction("drop",e,t))}',
      replace: 'return!t||(e.preventDefault(),d._pasteWhole((()=>(d.removeNode(),'
        + 'u._setDropLocationSelection(e),u._dataTransferAction("drop",e,t)))))}',
    },
    {
      why: 'an insertion fails whole; outside a paste or drop, the engine\'s command then inserts the '
        + 'cleaned markup in its place',
      find: 'insertHTML:function(e,t,n,i){',
      replace: 'insertHTML:function(e,t,n,i){try{return d._unchangedOnError((()=>h._insertHTML(e,t,n,i)),!0)}'
        + 'catch(l){if(d._pasting||d.isDisabled||d.isReadOnly||"string"!=typeof e)throw l;'
        + 'console.warn("[SUNEDITOR.insertHTML.fail] "+l),d.execCommand("insertHTML",!1,t?d._outsideMarkup(e)'
        + ':d.cleanHTML(e,null,null))}},_insertHTML:function(e,t,n,i){',
    },
    {
      why: 'and only then',
      find: 'catch(t){if(d.isDisabled||d.isReadOnly)return;console.warn("[SUNEDITOR.insertHTML.fail] "+t),'
        + 'd.execCommand("insertHTML",!1,e)}',
      replace: 'catch(t){throw t}',
    },
  ],
};
