// What the library keeps when it reads, cleans and writes markup.
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the elements of a drawing are edited, pasted and dropped without the library throwing, and '
    + 'saving gives back addresses as the page wrote them',
  changes: [
    {
      name: 'drawing-classes',
      why: 'a drawing\'s elements have a class but no string className: util reads and writes it '
        + 'through the class attribute there',
      file: 'lib/util.js',
      object: 'util',
      merge: 'drawing-classes.js',
      adds: ['_classOf', '_setClass'],
    },
    {
      name: 'drawing-has-class',
      why: 'hasClass tested the pattern on className, which for a drawing\'s element reads '
        + '"[object SVGAnimatedString]"',
      file: 'lib/util.js',
      function: 'hasClass',
      replace: `hasClass: function (element, className) {
    if (!element) return;

    return (new this._w.RegExp(className)).test(this._classOf(element));
}`,
    },
    {
      name: 'drawing-add-class',
      why: 'addClass wrote a string over a drawing element\'s className, which throws (a paste '
        + 'ending in a link inside a drawing stopped halfway)',
      file: 'lib/util.js',
      function: 'addClass',
      replace: `addClass: function (element, className) {
    if (!element) return;

    const current = this._classOf(element);
    const check = new this._w.RegExp('(\\\\s|^)' + className + '(\\\\s|$)');
    if (check.test(current)) return;

    this._setClass(element, current + (current.length > 0 ? ' ' : '') + className);
}`,
    },
    {
      name: 'drawing-remove-class',
      why: 'removeClass likewise',
      file: 'lib/util.js',
      function: 'removeClass',
      replace: `removeClass: function (element, className) {
    if (!element) return;

    const check = new this._w.RegExp('(\\\\s|^)' + className + '(\\\\s|$)');
    this._setClass(element, this._classOf(element).replace(check, ' ').trim());

    if (!this._classOf(element).trim()) element.removeAttribute('class');
}`,
    },
    {
      name: 'drawing-toggle-class',
      why: 'toggleClass likewise',
      file: 'lib/util.js',
      function: 'toggleClass',
      replace: `toggleClass: function (element, className) {
    if (!element) return;
    let result = false;

    const check = new this._w.RegExp('(\\\\s|^)' + className + '(\\\\s|$)');
    const current = this._classOf(element);
    if (check.test(current)) {
        this._setClass(element, current.replace(check, ' ').trim());
    } else {
        this._setClass(element, current + ' ' + className);
        result = true;
    }

    if (!this._classOf(element).trim()) element.removeAttribute('class');

    return result;
}`,
    },
    {
      name: 'written-addresses',
      why: 'whatever still resolves an address against the editor\'s page, saving (getContents) '
        + 'gives it back as written, through _writtenAddresses',
      file: 'lib/core.js',
      object: 'core',
      merge: 'written-addresses.js',
      adds: ['_writtenAddresses'],
    },
  ],
};
