// Lists, bulleted or numbered, over lines some of which were list items
// already (Ctrl+A on a page with nested lists, then a list) took every item
// out of its list and made it a new item of the new list, the deepest last:
// items of nested lists went after the lines that followed them, and the
// page read in another order. Items already in a list of the kind asked for
// now stay where they are, a list of the other kind whose items are all
// selected becomes one of the kind where it stands, and only the other
// lines become new items. A list of the kind right after the new items took
// them in by copying its markup after theirs, which made their text anew and
// left the selection on text no longer in the page: the keys went nowhere.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object. Their source goes into the
// library as written.
const ADDED_METHODS = {
  // The selected lines that still have to become items of a list of tag:
  // lines selected as they are when none or all of them are list items.
  _linesForAList(lines, tag) {
    const util = this.util;
    const itemOf = (line) => util.getParentElement(line, (node) => util.isListCell(node));
    const items = new Set();
    for (const line of lines) {
      const item = itemOf(line);
      if (item) items.add(item);
    }
    if (!items.size || lines.every((line) => itemOf(line))) return lines;
    const kept = new Set();
    for (const item of items) {
      const list = item.parentNode;
      if (kept.has(list)) continue;
      if (list.nodeName === tag || Array.prototype.every.call(list.children,
        (child) => !util.isListCell(child) || items.has(child))) kept.add(list);
    }
    // The selection may stand in a list that is renamed: it goes along.
    const range = this.getRange();
    const ends = [range.startContainer, range.startOffset, range.endContainer, range.endOffset];
    for (const list of kept) {
      if (list.nodeName === tag) continue;
      const renamed = util.createElement(tag);
      for (const attribute of Array.from(list.attributes)) {
        if (!/^(start|reversed|type)$/i.test(attribute.name)) renamed.setAttribute(attribute.name, attribute.value);
      }
      while (list.firstChild) renamed.appendChild(list.firstChild);
      list.parentNode.replaceChild(renamed, list);
      kept.add(renamed);
      if (ends[0] === list || ends[2] === list) {
        if (ends[0] === list) ends[0] = renamed;
        if (ends[2] === list) ends[2] = renamed;
        this.setRange(ends[0], ends[1], ends[2], ends[3]);
      }
    }
    return lines.filter((line) => {
      const item = itemOf(line);
      return !item || !kept.has(item.parentNode);
    });
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

const FIRST_NEIGHBOUR = '!s.isListCell(o)&&!s.isComponent(o)||o.previousElementSibling?o.previousElementSibling'
  + ':o.parentNode.previousElementSibling';
const LAST_NEIGHBOUR = '!s.isListCell(a)&&!s.isComponent(a)||a.nextElementSibling?a.nextElementSibling'
  + ':a.parentNode.nextElementSibling';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a list over lines some of which are list items already keeps those items where they are',
  substitutions: [
    {
      why: 'the lines that become items are those not yet in a list of the kind, with their neighbours',
      find: `let o=l[0],a=l[l.length-1],r=${FIRST_NEIGHBOUR},c=${LAST_NEIGHBOUR};i=this.getRange();`,
      replace: `l=this._linesForAList(l,e);let o=l[0],a=l[l.length-1],r=${FIRST_NEIGHBOUR},c=${LAST_NEIGHBOUR};`
        + 'i=this.getRange();',
    },
    {
      why: 'a list of the kind right after the new items takes them in as they are, not copied as markup, '
        + 'so that the selection in them stays',
      find: 'o&&(g=a.children.length-1,a.innerHTML+=c.innerHTML,u=a.children[g],s.removeItem(c))',
      replace: 'o&&(g=a.children.length-1,a.append(...c.childNodes),u=a.children[g],s.removeItem(c))',
    },
    {
      why: 'the method above, on the core object',
      find: 'applyRangeFormatElement:function(e){',
      replace: `${METHODS}applyRangeFormatElement:function(e){`,
    },
  ],
};
