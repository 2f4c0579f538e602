// Inserted or pasted markup whose text or inline elements stand between
// blocks (a drawing after a picture, "tail <b>bold</b>" after a paragraph)
// put them loose on the editing area, outside any line: the library made a
// line only for a piece of text or a line break standing there alone, and
// then took each piece after it for a new line. The caret it set on a loose
// drawing stood inside the drawing, and what was inserted next went into
// the drawing, where no reader sees it.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'text and inline elements inserted between blocks go into a line, the pieces that follow them too',
  substitutions: [
    {
      why: 'insertNode makes a line for a piece of text or an inline element that would stand on '
        + 'the editing area itself and inserts the piece into it, as into any line; pictures and '
        + 'media stay where they stand, to become components',
      find: 'r.isWysiwygDiv(m)&&(3===t.nodeType||r.isBreak(t))){const e=r.createElement(l.defaultTag);'
        + 'e.appendChild(t),t=e}m.insertBefore(t,m===n?m.lastChild:n)}',
      replace: 'r.isWysiwygDiv(m)&&r.isBreak(t)){const e=r.createElement(l.defaultTag);'
        + 'e.appendChild(t),t=e}else if(r.isWysiwygDiv(m)&&(3===t.nodeType||1===t.nodeType&&!r.isFormatElement(t)'
        + '&&!r.isRangeFormatElement(t)&&!r.isComponent(t)&&!r.isMedia(t)&&!(r.isAnchor(t)&&r.isMedia(t.firstElementChild))'
        + '&&!r._breaksParagraph(t))){'
        + 'const e=r.createElement(l.defaultTag);m.insertBefore(e,m===n?m.lastChild:n),m=e,n=null}'
        + 'm.insertBefore(t,m===n?m.lastChild:n)}',
    },
  ],
};
