// What the drawing elements' concern adds to the library's util object.
export default {
    // An element's class: an HTML element's class property, or, where that
    // is no string (a drawing's element), its class attribute.
    _classOf(element) {
        const className = element.className;
        return typeof className === 'string' || !element.getAttribute ? className : (element.getAttribute('class') || '');
    },

    // Sets an element's class as _classOf reads it.
    _setClass(element, className) {
        if (typeof element.className === 'string' || !element.setAttribute) element.className = className;
        else element.setAttribute('class', className);
    },
};
