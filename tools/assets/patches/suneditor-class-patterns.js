// hasClass made a new pattern from its text on every call: three times for
// each element when a page is checked after opening or leaving the source
// view, twice for each element read for the history or a save. A pattern made
// from a text is kept for the next call with the same text; it has no global
// flag, so it keeps no state between tests. A pattern handed in ready-made is
// copied as before, since its flags may carry state. The kept patterns are
// few (the library asks with a handful of texts); the store is emptied should
// a caller ever ask with many.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'hasClass made a new pattern on every call.',
  substitutions: [
    {
      why: 'A pattern made from a text is made once.',
      find: 'hasClass:function(e,t){if(e)return new this._w.RegExp(t).test(this._classOf(e))}',
      replace: 'hasClass:function(e,t){if(e){if("string"!=typeof t)return new this._w.RegExp(t).test(this._classOf(e));'
        + 'const k=this._classPatterns||(this._classPatterns=new Map());let x=k.get(t);'
        + 'return x||(k.size>255&&k.clear(),k.set(t,x=new this._w.RegExp(t))),x.test(this._classOf(e))}}',
    },
  ],
};
