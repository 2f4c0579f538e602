// A list made of lines that something else stands between (a table, a
// definition list, a picture's figure, which are no lines) gathered them all
// into one list where the last of them stood: the lines before the block in
// between went after it, and the page read in another order.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'lines that are not neighbours become lists of their own, each where its lines stood',
  substitutions: [
    {
      why: 'whether the next line stands right after this one',
      find: 'for(let t,n,o,r,c,g,m,f,_,b=0,v=l.length;b<v;b++)if(n=l[b],',
      replace: 'for(let t,n,o,r,c,g,m,f,_,apart,b=0,v=l.length;b<v;b++)if(n=l[b],',
    },
    {
      why: 'a line that is not a list item and has something else after it before the next line',
      find: 'f=o&&!s.isWysiwygDiv(c)?!r||s.isListCell(m)?c:c.nextSibling:n.nextSibling,',
      replace: 'f=o&&!s.isWysiwygDiv(c)?!r||s.isListCell(m)?c:c.nextSibling:n.nextSibling,'
        + 'apart=!!r&&!o&&n.nextElementSibling!==r,',
    },
    {
      why: 'ends the list it is in, which goes where its lines stood',
      find: 'r&&m===g&&!s.isRangeFormatElement(f)||(d||(d=a),i&&r&&m===g||',
      replace: 'r&&m===g&&!s.isRangeFormatElement(f)&&!apart||(d||(d=a),i&&r&&m===g&&!apart||',
    },
    {
      why: 'and the next line starts a new list',
      find: 'r&&(s.getRangeFormatElement(g,p)!==s.getRangeFormatElement(c,p)',
      replace: 'r&&(apart||s.getRangeFormatElement(g,p)!==s.getRangeFormatElement(c,p)',
    },
  ],
};
