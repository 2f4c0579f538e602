// A drawing's elements have a class too, but not the HTML class property:
// the library set and read it as a string on every element, so a class
// change on an element of a drawing threw (a paste ending in a link inside a
// drawing stopped the library's paste halfway), and a class test read
// "[object SVGAnimatedString]". Its link controller also took a drawing's
// link for an HTML link, whose address it cannot edit.
'use strict';

// The library's class helpers, reading and writing the class attribute of
// elements whose class property is no string. "this" is the utility object.
const CLASS_HELPERS = String.raw`_classOf:function(e){const t=e.className;return"string"==typeof t||!e.getAttribute?t:e.getAttribute("class")||""},`
  + String.raw`_setClass:function(e,t){"string"==typeof e.className||!e.setAttribute?e.className=t:e.setAttribute("class",t)},`
  + String.raw`hasClass:function(e,t){if(e)return new this._w.RegExp(t).test(this._classOf(e))},`
  + String.raw`addClass:function(e,t){if(!e)return;const n=this._classOf(e);new this._w.RegExp("(\\s|^)"+t+"(\\s|$)").test(n)||this._setClass(e,n+(n.length>0?" ":"")+t)},`
  + String.raw`removeClass:function(e,t){if(!e)return;const n=new this._w.RegExp("(\\s|^)"+t+"(\\s|$)");this._setClass(e,this._classOf(e).replace(n," ").trim()),this._classOf(e).trim()||e.removeAttribute("class")},`
  + String.raw`toggleClass:function(e,t){if(!e)return;let n=!1;const i=new this._w.RegExp("(\\s|^)"+t+"(\\s|$)"),l=this._classOf(e);return i.test(l)?this._setClass(e,l.replace(i," ").trim()):(this._setClass(e,l+" "+t),n=!0),this._classOf(e).trim()||e.removeAttribute("class"),n},`;

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'the elements of a drawing are edited, pasted and dropped without the library throwing',
  substitutions: [
    {
      why: 'the class helpers read and write a drawing element\'s class through its attribute',
      find: String.raw`hasClass:function(e,t){if(e)return new this._w.RegExp(t).test(e.className)},`
        + String.raw`addClass:function(e,t){if(!e)return;new this._w.RegExp("(\\s|^)"+t+"(\\s|$)").test(e.className)||(e.className+=(e.className.length>0?" ":"")+t)},`
        + String.raw`removeClass:function(e,t){if(!e)return;const n=new this._w.RegExp("(\\s|^)"+t+"(\\s|$)");e.className=e.className.replace(n," ").trim(),e.className.trim()||e.removeAttribute("class")},`
        + String.raw`toggleClass:function(e,t){if(!e)return;let n=!1;const i=new this._w.RegExp("(\\s|^)"+t+"(\\s|$)");return i.test(e.className)?e.className=e.className.replace(i," ").trim():(e.className+=" "+t,n=!0),e.className.trim()||e.removeAttribute("class"),n},`,
      replace: CLASS_HELPERS,
    },
    {
      why: 'the link controller edits HTML links alone',
      find: 'active:function(e){if(e){if(this.util.isAnchor(e)&&null===e.getAttribute("data-image-link"))',
      replace: 'active:function(e){if(e){if(this.util.isAnchor(e)&&"A"===e.nodeName&&null===e.getAttribute("data-image-link"))',
    },
  ],
};
