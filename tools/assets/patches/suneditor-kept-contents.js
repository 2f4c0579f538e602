// getContents answers with the text it last made while the editing area has
// not changed since, instead of making the same text again: the history
// makes it after every change, so saving a page just opened or just edited
// no longer costs a second pass over the whole page. A mutation observer on
// the editing area says whether anything changed; the text is the same as
// before.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'getContents made its text afresh on every call, although the history had just made the '
    + 'same text from the same editing area.',
  substitutions: [
    {
      why: 'Answer with the kept text while the editing area is unchanged.',
      find: 'getContents:function(t){const n=this.convertHTMLForCodeView(e.element.wysiwyg,!0),',
      replace: 'getContents:function(t){const kept=this._keptContents(t);if(null!==kept)return kept;'
        + 'const n=this.convertHTMLForCodeView(e.element.wysiwyg,!0),',
    },
    {
      why: 'Keep the text made for the editing area itself (not the whole page of the fullPage '
        + 'option), with an observer that marks it stale on any change of the area: its '
        + 'children, their attributes or their text.',
      find: 'return i.innerHTML},_makeLine:function(e,t){',
      replace: 'return this._keepContents(i.innerHTML)},'
        + '_keptContents:function(t){const k=this._contentsKept;'
        + 'if(!k||l.fullPage&&!t||k.wysiwyg!==e.element.wysiwyg)return null;'
        + 'k.observer.takeRecords().length&&(k.stale=!0);return k.stale?null:k.value},'
        + '_keepContents:function(v){const w=e.element.wysiwyg;let k=this._contentsKept;'
        + 'if(!k||k.wysiwyg!==w){k&&k.observer.disconnect();'
        + 'const c={wysiwyg:w,stale:!0,value:null};'
        + 'c.observer=new a.MutationObserver(function(){c.stale=!0});'
        + 'c.observer.observe(w,{childList:!0,subtree:!0,attributes:!0,characterData:!0});'
        + 'k=this._contentsKept=c}else k.observer.takeRecords();'
        + 'return k.value=v,k.stale=!1,v},_makeLine:function(e,t){',
    },
  ],
};
