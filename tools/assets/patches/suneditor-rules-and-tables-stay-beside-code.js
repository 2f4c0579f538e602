// Formats, Code over lines with a table, a rule or a picture among them, or
// with lines of a division and lines outside it, put the lines out of their
// order ("table, line" became "line, table"; a division's lines went after
// the rule that followed them). The library gathers the lines into code
// blocks from the last up, and puts a block in when the lines change parent
// or meet such a piece (not one inside a division), at a place it reckons
// from the line it has just met, which lies before the block's lines, or is
// the piece, so that the block went after the piece or at the end of the
// parent; at a piece it also put in a block that nothing went into, and took
// the piece's next block into it as it would a replaced line's. Each block
// now holds lines that stood side by side and goes where its first line
// stood, and a piece, which is no line, gets no block.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'Code over lines with tables, rules, pictures or divisions among them keeps each where it stands',
  substitutions: [
    {
      why: 'the place of each line is kept as it is taken out',
      find: 'for(let i,s,o,a,c,d,u=e,h=!0;u>=0;u--)',
      replace: 'for(let i,s,o,a,c,d,runAt,u=e,h=!0;u>=0;u--)',
    },
    {
      why: 'the lines of a block stand side by side: one with something else after it starts a block of its own',
      find: 'o=r.getParentElement(i,(function(e){return e.parentNode===t})),(t!==i.parentNode||d)&&',
      replace: 'o=r.getParentElement(i,(function(e){return e.parentNode===t})),'
        + '(t!==i.parentNode||d||runAt&&i.nextSibling!==runAt[1])&&',
    },
    {
      why: 'and once the lines gathered are all in, the block goes where the first of them stood (after the line '
        + 'that held them, when one did: a block stands in no paragraph, heading or code block)',
      find: '(r.isFormatElement(t)?(t.parentNode.insertBefore(n,t.nextSibling),t=t.parentNode)'
        + ':(t.insertBefore(n,o?o.nextSibling:null),t=i.parentNode),a=n.nextSibling,',
      replace: '(n.firstChild&&(/^(P|H[1-6]|PRE)$/.test(runAt[0].nodeName)'
        + '?runAt[0].parentNode.insertBefore(n,runAt[0].nextSibling)'
        + ':runAt[0].insertBefore(n,runAt[1])),t=i.parentNode,a=n.nextSibling,',
    },
    {
      why: 'no block is started before the first piece, which takes none',
      find: 'd||r.copyLine(n,i),0===u){',
      replace: 'd||r.copyLine(n,i),0===u&&!d){',
    },
    {
      why: 'the place is kept',
      find: 'd||r.removeItem(i),s&&(h=!1)}',
      replace: 'd||(runAt=[i.parentNode,i.nextSibling],r.removeItem(i)),s&&(h=!1)}',
    },
  ],
};
