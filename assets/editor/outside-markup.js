// Markup from outside the program (a page opened or pasted, a drop, an
// insertion) made safe before the page editor's library reads it. The
// engine's own HTML parser reads it into a document of its own, where nothing
// loads and nothing runs; a walk over that tree keeps of the elements and
// attributes only what the editor keeps, and never a script, a style sheet, a
// handler or an address that runs script, whatever the lists allow. The
// result is written out and read once more: markup that the parser would
// build into another tree the second time round (elements nested deeper
// than it nests them from markup, as its repair of formatting elements
// does) is walked again, so what the library reads is the tree that was
// checked.
//
// The walk and the writer need nothing of the engine but a tree of nodes:
// the program hands them the engine's parser, a fuzzer another one.
(function (global) {
  'use strict';

  // How the walk and the writer read and change a tree. In the engine a
  // form answers to the names of its controls before its own members: with
  // a control named "firstChild", form.firstChild is that control. There
  // every node is read through the getters and methods of its prototypes,
  // which no name shadows; a tree of plain objects is read as it stands.
  const tree = typeof global.Node === 'function' && typeof global.Element === 'function'
    ? engineTree(global) : plainTree();

  function engineTree(engine) {
    const getter = (type, name) => {
      const get = Object.getOwnPropertyDescriptor(type.prototype, name).get;
      return (node) => get.call(node);
    };
    const method = (type, name) => {
      const own = type.prototype[name];
      return (node, one, other) => own.call(node, one, other);
    };
    const { Node, Element, Document } = engine;
    const setText = Object.getOwnPropertyDescriptor(Node.prototype, 'textContent').set;
    const { createElementNS } = Document.prototype;
    // What every element has, and what the page's document has: a name that
    // a form or the document answers to stands in for them.
    const elementMembers = engine.HTMLElement.prototype;
    const documentMembers = Document.prototype;
    return {
      nodeType: getter(Node, 'nodeType'),
      parentNode: getter(Node, 'parentNode'),
      firstChild: getter(Node, 'firstChild'),
      nextSibling: getter(Node, 'nextSibling'),
      textContent: getter(Node, 'textContent'),
      ownerDocument: getter(Node, 'ownerDocument'),
      localName: getter(Element, 'localName'),
      namespaceURI: getter(Element, 'namespaceURI'),
      attributes: getter(Element, 'attributes'),
      firstElementChild: getter(Element, 'firstElementChild'),
      insertBefore: method(Node, 'insertBefore'),
      removeChild: method(Node, 'removeChild'),
      appendChild: method(Node, 'appendChild'),
      isEqualNode: method(Node, 'isEqualNode'),
      removeAttributeNode: method(Element, 'removeAttributeNode'),
      createTextNode: method(Document, 'createTextNode'),
      createElement: (document, name) => createElementNS.call(document, HTML, name),
      setAttribute: method(Element, 'setAttribute'),
      getAttribute: method(Element, 'getAttribute'),
      setText: (node, text) => setText.call(node, text),
      elementMember: (name) => name in elementMembers,
      documentMember: (name) => name in documentMembers,
    };
  }

  function plainTree() {
    return {
      nodeType: (node) => node.nodeType,
      parentNode: (node) => node.parentNode,
      firstChild: (node) => node.firstChild,
      nextSibling: (node) => node.nextSibling,
      textContent: (node) => node.textContent,
      ownerDocument: (node) => node.ownerDocument,
      localName: (node) => node.localName,
      namespaceURI: (node) => node.namespaceURI,
      attributes: (node) => node.attributes,
      firstElementChild: (node) => node.firstElementChild,
      insertBefore: (parent, child, before) => parent.insertBefore(child, before),
      removeChild: (parent, child) => parent.removeChild(child),
      appendChild: (parent, child) => parent.appendChild(child),
      removeAttributeNode: (element, attribute) => element.removeAttributeNode(attribute),
      createTextNode: (document, text) => document.createTextNode(text),
      createElement: (document, name) => document.createElementNS(HTML, name),
      setAttribute: (element, name, value) => element.setAttribute(name, value),
      getAttribute(element, name) {
        const found = element.attributes.find((attribute) => attribute.name === name);
        return found ? found.value : null;
      },
      setText(node, text) {
        for (let n = node.childNodes.length; n > 0; n -= 1) node.removeChild(node.firstChild);
        if (text) node.appendChild(node.ownerDocument.createTextNode(text));
      },
      // Plain objects answer to no names.
      elementMember: () => false,
      documentMember: () => false,
    };
  }

  const HTML = 'http://www.w3.org/1999/xhtml';
  const SVG = 'http://www.w3.org/2000/svg';
  const MATHML = 'http://www.w3.org/1998/Math/MathML';

  const KEEP = 0;
  const UNWRAP = 1;
  const DROP = 2;
  const RENAME = 3;

  // Gone with all they hold: scripts, style sheets (they would restyle the
  // editor itself), templates, what only shows without script, what points
  // the page elsewhere, frames of frames, and the SVG and MathML parts that
  // animate attributes (an address among them) or hold markup of their own.
  const DROPPED = new Set([
    'script', 'style', 'template', 'noscript', 'meta', 'link', 'base', 'frameset', 'frame',
    'animate', 'animatemotion', 'animatetransform', 'set', 'discard', 'handler', 'listener',
    'annotation-xml', 'portal',
  ]);
  // Gone in HTML alone: a pasted document's title, none of its body's
  // content. A drawing's title is its tooltip and name.
  const DROPPED_HTML = new Set(['title']);

  // Taken out, their content left in their place: the content of a plug-in
  // is what a browser without it shows, and the parser reads the content of
  // the others as plain text, which stays text.
  const UNWRAPPED = new Set(['applet', 'noembed', 'noframes']);

  // The parser reads their content as plain text: it stays literal in a
  // pre, which looks the same.
  const RENAMED = new Map([['xmp', 'pre'], ['plaintext', 'pre']]);

  // MathML elements that may hold HTML, and the SVG ones.
  const MATHML_TEXT = new Set(['mi', 'mo', 'mn', 'ms', 'mtext']);
  const SVG_TEXT = new Set(['foreignobject', 'desc', 'title']);

  // Attributes that hold an address, or a list of them.
  const ADDRESSES = new Set([
    'href', 'src', 'action', 'formaction', 'background', 'poster', 'cite', 'data', 'codebase',
    'dynsrc', 'lowsrc', 'longdesc', 'usemap', 'xlink:href', 'manifest', 'profile',
    'archive', 'classid', 'icon', 'itemtype',
  ]);
  const ADDRESS_LISTS = new Set(['srcset', 'imagesrcset']);
  // A frame's own document, written into the attribute, and the addresses
  // a link reports its clicks to.
  const NEVER_KEPT_ATTRIBUTES = new Set(['srcdoc', 'ping']);
  // The parts of a drawing whose address leads out of the page: a link, and
  // a picture. Every other reference of a drawing stays within the page, or
  // it would fetch another document.
  const SVG_OUTWARD = new Set(['a', 'image', 'feimage']);

  // Schemes that run script: never kept, whatever the list of schemes says.
  const SCRIPT_SCHEMES = new Set(['javascript', 'vbscript', 'livescript']);
  // A data address shows only as a picture, a sound or a film.
  const MEDIA = new Set(['img', 'source', 'video', 'audio', 'track', 'input']);
  const MEDIA_DATA = /^data:(?:image|audio|video)\//i;

  // A form answers to the names and ids of its controls and pictures, the
  // page's document to the names of pictures, forms, frames and plug-ins
  // and the ids of plug-ins and of pictures with a name, each before its own
  // members: one that names a member would stand in for it in every script
  // that reads it, the editor's own. A control counts wherever it stands:
  // pasted, it can land inside a form of the page.
  const FORM_NAMED = new Set([
    'button', 'fieldset', 'input', 'object', 'output', 'select', 'textarea', 'img',
  ]);
  const DOCUMENT_NAMED = new Set(['embed', 'form', 'iframe', 'img', 'object']);

  // The one place that decides which names and ids are not kept.
  function shadowsMember(element, tag, attribute, value) {
    if (FORM_NAMED.has(tag) && tree.elementMember(value)) return true;
    const named = attribute === 'name' ? DOCUMENT_NAMED.has(tag)
      : tag === 'object' || (tag === 'img' && tree.getAttribute(element, 'name') !== null);
    return named && tree.documentMember(value);
  }

  // What an attribute name may be written as: anything else would read
  // differently as markup.
  const ATTRIBUTE_NAME = /^[a-zA-Z_][a-zA-Z0-9_.:-]*$/;
  const TAG_NAME = /^[a-z][a-z0-9-]*$/;

  const VOID = new Set([
    'area', 'base', 'basefont', 'bgsound', 'br', 'col', 'embed', 'frame', 'hr', 'img', 'input',
    'keygen', 'link', 'meta', 'param', 'source', 'track', 'wbr',
  ]);
  const RAW_TEXT = new Set([
    'style', 'script', 'xmp', 'iframe', 'noembed', 'noframes', 'plaintext',
  ]);
  // Reading drops a line break right after these start tags.
  const LEADING_BREAK = new Set(['pre', 'textarea', 'listing']);

  const ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', '\u00a0': '&nbsp;' };
  const escape = (c) => ENTITIES[c];
  function textMarkup(text) {
    return text.replace(/[&<>\u00a0]/g, escape);
  }
  // "<" and ">" are written as references too, so that in the written
  // markup they stand only around tags.
  function attributeMarkup(text) {
    return text.replace(/[&<>"\u00a0]/g, escape);
  }

  // The node after node's subtree inside root, or null.
  function after(node, root) {
    for (let at = node; at && at !== root; at = tree.parentNode(at)) {
      const next = tree.nextSibling(at);
      if (next) return next;
    }
    return null;
  }

  // Whether HTML stands in parent as the parser puts it there: in HTML, in
  // a drawing's foreign objects, descriptions and titles and in a
  // formula's text; there a drawing or formula starts anew.
  function holdsHTML(parent) {
    const space = tree.namespaceURI(parent) || HTML;
    return space === HTML || (space === SVG && SVG_TEXT.has(tree.localName(parent).toLowerCase()))
      || (space === MATHML && MATHML_TEXT.has(tree.localName(parent)));
  }

  function namespaceFits(element, parent) {
    const space = tree.namespaceURI(element);
    const parentSpace = tree.namespaceURI(parent) || HTML;
    const name = tree.localName(element);
    if (space === HTML) return holdsHTML(parent);
    if (space === SVG) return parentSpace === SVG || (name === 'svg' && holdsHTML(parent));
    if (space === MATHML) return parentSpace === MATHML || (name === 'math' && holdsHTML(parent));
    return false;
  }

  // What becomes of element, whose content takes the place of the parent
  // it will have once the elements around it are taken out.
  function decide(element, rules, parent) {
    const name = tree.localName(element).toLowerCase();
    const html = tree.namespaceURI(element) === HTML;
    if (DROPPED.has(name) || (DROPPED_HTML.has(name) && html) || !namespaceFits(element, parent)) {
      return DROP;
    }
    // The library reads tags by patterns that would take "<form&>" for a
    // form: a name it could read otherwise is no element of ours. Neither is
    // a prefixed one (an office program's "o:p", the non-breaking space
    // that gives a blank line its height, or a tag around a place name),
    // which gives way to what it holds, its text too.
    if (!TAG_NAME.test(name) || UNWRAPPED.has(name)) return UNWRAP;
    // In a drawing or formula they are no such element, but the library,
    // reshaping a drawing, makes them HTML ones: there only their text stays.
    if (RENAMED.has(name)) return html && rules.element(RENAMED.get(name)) ? RENAME : UNWRAP;
    return rules.element(name) ? KEEP : UNWRAP;
  }

  // An HTML element named name in place of element, with its content and
  // the attributes that can be kept.
  function renamed(element, name) {
    const twin = tree.createElement(tree.ownerDocument(element), name);
    const attributes = tree.attributes(element);
    for (let i = 0; i < attributes.length; i += 1) {
      const attribute = attributes[i];
      if (ATTRIBUTE_NAME.test(attribute.name)) tree.setAttribute(twin, attribute.name, attribute.value);
    }
    for (let child = tree.firstChild(element); child; child = tree.firstChild(element)) {
      tree.appendChild(twin, child);
    }
    const parent = tree.parentNode(element);
    tree.insertBefore(parent, twin, element);
    tree.removeChild(parent, element);
    return twin;
  }

  // An address as the engine reads it: blanks and control characters
  // before it and tabs and line breaks inside it do not count.
  function compact(address) {
    return address.replace(/[\t\n\r]/g, '').replace(/^[\u0000-\u0020]+/, '');
  }

  function scheme(address) {
    const read = compact(address);
    const found = /^([a-zA-Z][a-zA-Z0-9+.-]*):/.exec(read);
    return found ? { name: found[1].toLowerCase(), address: read } : null;
  }

  // Whether the attribute of element shows its address as a picture, a
  // sound or a film, where a data address is one: a background attribute
  // (of a body, a table or its cells) is a picture too.
  function showsMedia(element, tag, attribute) {
    if (tree.namespaceURI(element) === SVG) return tag === 'image' || tag === 'feimage';
    return (MEDIA.has(tag) && (attribute === 'src' || attribute === 'srcset'))
      || attribute === 'background';
  }

  function addressKept(element, tag, attribute, value, rules) {
    if (tree.namespaceURI(element) === SVG && !SVG_OUTWARD.has(tag)
        && (attribute === 'href' || attribute === 'xlink:href')) {
      return compact(value).charAt(0) === '#';
    }
    const found = scheme(value);
    if (!found) return true;
    if (SCRIPT_SCHEMES.has(found.name)) return false;
    if (found.name === 'data') {
      return showsMedia(element, tag, attribute) && MEDIA_DATA.test(found.address);
    }
    return rules.scheme(found.name);
  }

  function attributeKept(element, tag, attribute, rules) {
    const name = attribute.name;
    const lower = name.toLowerCase();
    if (!ATTRIBUTE_NAME.test(name) || lower.startsWith('on') || NEVER_KEPT_ATTRIBUTES.has(lower)
        || !rules.attribute(tag, lower)) {
      return false;
    }
    if ((lower === 'name' || lower === 'id') && shadowsMember(element, tag, lower, attribute.value)) {
      return false;
    }
    if (ADDRESSES.has(lower)) return addressKept(element, tag, lower, attribute.value, rules);
    if (ADDRESS_LISTS.has(lower)) {
      return attribute.value.split(',').every((candidate) => addressKept(
        element, tag, lower, candidate.trim().split(/\s+/)[0] || '', rules));
    }
    return true;
  }

  function cleanAttributes(element, rules) {
    const tag = tree.localName(element).toLowerCase();
    const attributes = tree.attributes(element);
    for (let i = attributes.length - 1; i >= 0; i -= 1) {
      const attribute = attributes[i];
      if (!attributeKept(element, tag, attribute, rules)) {
        tree.removeAttributeNode(element, attribute);
      }
    }
  }

  // Moves what stands in an element taken out, and in the elements taken out
  // inside it, to its place, and removes it: each node that stays moves
  // once, however deep the elements around it.
  function dissolve(element, unwrapped) {
    const parent = tree.parentNode(element);
    let node = tree.firstChild(element);
    while (node) {
      let next;
      if (unwrapped.has(node)) {
        next = tree.firstChild(node) || after(node, element);
      } else {
        next = after(node, element);
        tree.insertBefore(parent, node, element);
      }
      node = next;
    }
    tree.removeChild(parent, element);
  }

  // Keeps of the tree under root only what rules allow and nothing that runs.
  function cleanTree(root, rules) {
    // Elements to take out, their content left in their place, each with
    // the parent that content will have. They go once the walk is done:
    // taken out one by one, each would move all it holds once more.
    const unwrapped = new Map();
    let node = tree.firstChild(root);
    while (node) {
      let next;
      const type = tree.nodeType(node);
      if (type === 1) {
        const parent = tree.parentNode(node);
        const action = decide(node, rules, unwrapped.get(parent) || parent);
        if (action === RENAME) node = renamed(node, RENAMED.get(tree.localName(node).toLowerCase()));
        if (action === KEEP || action === RENAME) {
          cleanAttributes(node, rules);
          // A frame's content is text for browsers without frames: it stays
          // when it is plain text, which cannot read as markup anywhere.
          if (tree.localName(node).toLowerCase() === 'iframe') {
            const text = tree.textContent(node);
            tree.setText(node, text.indexOf('<') < 0 ? text : '');
          }
          next = tree.firstChild(node) || after(node, root);
        } else if (action === UNWRAP) {
          unwrapped.set(node, unwrapped.get(parent) || parent);
          next = tree.firstChild(node) || after(node, root);
        } else {
          next = after(node, root);
          tree.removeChild(parent, node);
        }
      } else if (type === 3 || (type === 8 && rules.comments)) {
        next = after(node, root);
      } else {
        next = after(node, root);
        tree.removeChild(tree.parentNode(node), node);
      }
      node = next;
    }
    for (const element of unwrapped.keys()) {
      if (!unwrapped.has(tree.parentNode(element))) dissolve(element, unwrapped);
    }
    return root;
  }

  // The children of root as HTML: the engine's own way of writing a tree,
  // except that "<" and ">" inside attribute values are references.
  // roundTrip: a line break that reading would drop after a start tag gets
  // the extra one that keeps it.
  function serialize(root, roundTrip) {
    const out = [];
    let node = tree.firstChild(root);
    while (node) {
      let descended = false;
      switch (tree.nodeType(node)) {
        case 1: {
          const name = tree.localName(node);
          const html = tree.namespaceURI(node) === HTML;
          let tag = '<' + name;
          const attributes = tree.attributes(node);
          for (let i = 0; i < attributes.length; i += 1) {
            tag += ' ' + attributes[i].name + '="' + attributeMarkup(attributes[i].value) + '"';
          }
          out.push(tag + '>');
          if (html && VOID.has(name)) break;
          const first = tree.firstChild(node);
          if (roundTrip && html && LEADING_BREAK.has(name) && first && tree.nodeType(first) === 3
              && first.data.charAt(0) === '\n') {
            out.push('\n');
          }
          if (first) {
            node = first;
            descended = true;
          } else {
            out.push('</' + name + '>');
          }
          break;
        }
        case 3: {
          const parent = tree.parentNode(node);
          out.push(tree.namespaceURI(parent) === HTML && RAW_TEXT.has(tree.localName(parent))
            ? node.data : textMarkup(node.data));
          break;
        }
        case 8:
          out.push('<!--' + node.data + '-->');
          break;
        default:
          break;
      }
      if (descended) continue;
      while (node !== root && !tree.nextSibling(node)) {
        node = tree.parentNode(node);
        if (node !== root) out.push('</' + tree.localName(node) + '>');
      }
      node = node === root ? null : tree.nextSibling(node);
    }
    return out.join('');
  }

  function sameNode(a, b) {
    const type = tree.nodeType(a);
    if (type !== tree.nodeType(b)) return false;
    if (type !== 1) return a.data === b.data;
    const attributes = tree.attributes(a);
    const others = tree.attributes(b);
    if (tree.localName(a) !== tree.localName(b) || tree.namespaceURI(a) !== tree.namespaceURI(b)
        || attributes.length !== others.length) {
      return false;
    }
    for (let i = 0; i < attributes.length; i += 1) {
      if (attributes[i].name !== others[i].name || attributes[i].value !== others[i].value) {
        return false;
      }
    }
    return true;
  }

  // Whether the trees under two roots are the same, namespaces included.
  function sameTree(one, other) {
    let a = tree.firstChild(one);
    let b = tree.firstChild(other);
    while (a && b) {
      if (!sameNode(a, b)) return false;
      const firstA = tree.firstChild(a);
      const firstB = tree.firstChild(b);
      if (firstA || firstB) {
        if (!firstA || !firstB) return false;
        a = firstA;
        b = firstB;
        continue;
      }
      while (a !== one && !tree.nextSibling(a)) {
        if (b === other || tree.nextSibling(b)) return false;
        a = tree.parentNode(a);
        b = tree.parentNode(b);
      }
      if (a === one) return b === other;
      if (!tree.nextSibling(b)) return false;
      a = tree.nextSibling(a);
      b = tree.nextSibling(b);
    }
    return !a && !b;
  }

  // How often markup is read again before only its text is kept.
  const ROUNDS = 3;

  // What cleanBody writes a tree with to read it again, and how it compares
  // two trees: the ones above, unless the parser's host has quicker ones.
  const OWN_TOOLS = Object.freeze({
    readable: (root) => serialize(root, true),
    same: sameTree,
  });

  // The body that parse(html) gives, cleaned under rules and read back from
  // its own markup until reading it again builds the same tree (an element
  // can change its namespace without changing its markup).
  function cleanBody(html, rules, parse, tools = OWN_TOOLS) {
    let body = cleanTree(parse(html), rules);
    for (let round = 0; round < ROUNDS; round += 1) {
      const read = parse(tools.readable(body));
      if (tools.same(body, read)) return body;
      body = cleanTree(read, rules);
    }
    const text = tree.textContent(body);
    body = parse('');
    tree.appendChild(body, tree.createTextNode(tree.ownerDocument(body), text));
    return body;
  }

  const api = { cleanTree, cleanBody, serialize, scheme };

  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    // The engine writes a tree as serialize(root, false) does, many times
    // quicker, but for two things: it leaves "<" and ">" in attribute
    // values as they are, and it adds no line break after a start tag
    // whose text begins with one.
    const anglesInAttributes = (root) => {
      const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_ELEMENT);
      for (let element = walker.nextNode(); element; element = walker.nextNode()) {
        const attributes = tree.attributes(element);
        for (let i = 0; i < attributes.length; i += 1) {
          const value = attributes[i].value;
          if (value.indexOf('<') >= 0 || value.indexOf('>') >= 0) return true;
        }
      }
      return false;
    };
    const leadingBreaks = (root) => {
      for (const element of root.querySelectorAll('pre,textarea,listing')) {
        const first = tree.firstChild(element);
        if (tree.namespaceURI(element) === HTML && first && tree.nodeType(first) === 3
            && first.data.charAt(0) === '\n') {
          return true;
        }
      }
      return false;
    };
    const write = (root) => (anglesInAttributes(root) ? serialize(root, false) : root.innerHTML);
    const tools = Object.freeze({
      readable: (root) => (anglesInAttributes(root) || leadingBreaks(root)
        ? serialize(root, true) : root.innerHTML),
      // The engine's comparison, of the children alone: a body's own
      // attributes are never written.
      same(one, other) {
        const a = one.childNodes;
        const b = other.childNodes;
        if (a.length !== b.length) return false;
        for (let i = 0; i < a.length; i += 1) {
          if (!tree.isEqualNode(a[i], b[i])) return false;
        }
        return true;
      },
    });
    const parser = new global.DOMParser();
    // Read as the content of a body: at the start of a document the parser
    // would move a leading noscript's content out of it into the body.
    const parse = (html) => parser.parseFromString('<body>' + html, 'text/html').body;
    global.OutsideMarkup = Object.freeze(Object.assign({
      // The cleaned body of html, in a document of its own.
      body(html, rules) {
        return cleanBody(html, rules, parse, tools);
      },
      // html cleaned, as markup that reads as the cleaned tree: a line
      // break at the start of preformatted text is kept.
      markup(html, rules) {
        return tools.readable(cleanBody(html, rules, parse, tools));
      },
      // The children of a cleaned body as markup.
      write,
      // Of the attributes a body start tag gives the body, as the parser
      // reads them, the names of those the cleaning keeps: an opened page's
      // body goes by the rule of every element.
      keptBodyAttributes(startTag, rules) {
        const body = parser.parseFromString(startTag, 'text/html').body;
        cleanAttributes(body, rules);
        return Array.prototype.map.call(tree.attributes(body), (attribute) => attribute.name);
      },
    }, api));
  }
}(typeof window === 'undefined' ? globalThis : window));
