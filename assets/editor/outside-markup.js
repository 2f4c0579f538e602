// Markup from outside the program (a page opened or pasted, a drop, an
// insertion) made safe before the page editor's library reads it. The
// engine's own HTML parser reads it into a document of its own, where nothing
// loads and nothing runs; a walk over that tree keeps of the elements and
// attributes only what the editor keeps, and never a script, a style sheet, a
// handler or an address that runs script, whatever the lists allow. The
// result is written out and read once more: markup that the parser would
// build into another tree the second time round is walked again, so what the
// library reads is the tree that was checked.
//
// The walk and the writer need nothing of the engine but a tree of nodes:
// the program hands them the engine's parser, a fuzzer another one.
(function (global) {
  'use strict';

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

  // What an attribute name may be written as: anything else would read
  // differently as markup.
  const ATTRIBUTE_NAME = /^[a-zA-Z_][a-zA-Z0-9_.:-]*$/;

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
    for (let at = node; at && at !== root; at = at.parentNode) {
      if (at.nextSibling) return at.nextSibling;
    }
    return null;
  }

  // Whether HTML stands in parent as the parser puts it there: in HTML, in
  // a drawing's foreign objects, descriptions and titles and in a
  // formula's text; there a drawing or formula starts anew.
  function holdsHTML(parent) {
    const space = parent.namespaceURI || HTML;
    return space === HTML || (space === SVG && SVG_TEXT.has(parent.localName.toLowerCase()))
      || (space === MATHML && MATHML_TEXT.has(parent.localName));
  }

  function namespaceFits(element, parent) {
    const space = element.namespaceURI;
    const parentSpace = parent.namespaceURI || HTML;
    const name = element.localName;
    if (space === HTML) return holdsHTML(parent);
    if (space === SVG) return parentSpace === SVG || (name === 'svg' && holdsHTML(parent));
    if (space === MATHML) return parentSpace === MATHML || (name === 'math' && holdsHTML(parent));
    return false;
  }

  function decide(element, rules) {
    const name = element.localName.toLowerCase();
    if (DROPPED.has(name) || (DROPPED_HTML.has(name) && element.namespaceURI === HTML)
        || !namespaceFits(element, element.parentNode)) {
      return DROP;
    }
    // A prefixed name is no element the page knows (an office program's
    // "o:p"): with only text in it, it goes as the editor always took it.
    if (name.indexOf(':') >= 0) return element.firstElementChild ? UNWRAP : DROP;
    if (UNWRAPPED.has(name)) return UNWRAP;
    if (RENAMED.has(name) && element.namespaceURI === HTML) {
      return rules.element(RENAMED.get(name)) ? RENAME : UNWRAP;
    }
    return rules.element(name) ? KEEP : UNWRAP;
  }

  // An HTML element named name in place of element, with its content and
  // the attributes that can be kept.
  function renamed(element, name) {
    const twin = element.ownerDocument.createElementNS(HTML, name);
    const attributes = element.attributes;
    for (let i = 0; i < attributes.length; i += 1) {
      const attribute = attributes[i];
      if (ATTRIBUTE_NAME.test(attribute.name)) twin.setAttribute(attribute.name, attribute.value);
    }
    while (element.firstChild) twin.appendChild(element.firstChild);
    element.parentNode.insertBefore(twin, element);
    element.parentNode.removeChild(element);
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
  // sound or a film, where a data address is one.
  function showsMedia(element, tag, attribute) {
    if (element.namespaceURI === SVG) return tag === 'image' || tag === 'feimage';
    return MEDIA.has(tag) && (attribute === 'src' || attribute === 'srcset');
  }

  function addressKept(element, tag, attribute, value, rules) {
    if (element.namespaceURI === SVG && !SVG_OUTWARD.has(tag)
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
    if (ADDRESSES.has(lower)) return addressKept(element, tag, lower, attribute.value, rules);
    if (ADDRESS_LISTS.has(lower)) {
      return attribute.value.split(',').every((candidate) => addressKept(
        element, tag, lower, candidate.trim().split(/\s+/)[0] || '', rules));
    }
    return true;
  }

  function cleanAttributes(element, rules) {
    const tag = element.localName.toLowerCase();
    const attributes = element.attributes;
    for (let i = attributes.length - 1; i >= 0; i -= 1) {
      const attribute = attributes[i];
      if (!attributeKept(element, tag, attribute, rules)) element.removeAttributeNode(attribute);
    }
  }

  // Keeps of the tree under root only what rules allow and nothing that runs.
  function cleanTree(root, rules) {
    let node = root.firstChild;
    while (node) {
      let next;
      if (node.nodeType === 1) {
        const action = decide(node, rules);
        if (action === RENAME) node = renamed(node, RENAMED.get(node.localName.toLowerCase()));
        if (action === KEEP || action === RENAME) {
          cleanAttributes(node, rules);
          // A frame's content is text for browsers without frames: it stays
          // when it is plain text, which cannot read as markup anywhere.
          if (node.localName.toLowerCase() === 'iframe') {
            const text = node.textContent;
            while (node.firstChild) node.removeChild(node.firstChild);
            if (text && text.indexOf('<') < 0) node.appendChild(node.ownerDocument.createTextNode(text));
          }
          next = node.firstChild || after(node, root);
        } else if (action === UNWRAP) {
          const parent = node.parentNode;
          next = node.firstChild || after(node, root);
          while (node.firstChild) parent.insertBefore(node.firstChild, node);
          parent.removeChild(node);
        } else {
          next = after(node, root);
          node.parentNode.removeChild(node);
        }
      } else if (node.nodeType === 3 || (node.nodeType === 8 && rules.comments)) {
        next = after(node, root);
      } else {
        next = after(node, root);
        node.parentNode.removeChild(node);
      }
      node = next;
    }
    return root;
  }

  // The children of root as HTML: the engine's own way of writing a tree,
  // except that "<" and ">" inside attribute values are references.
  // roundTrip: a line break that reading would drop after a start tag gets
  // the extra one that keeps it.
  function serialize(root, roundTrip) {
    const out = [];
    let node = root.firstChild;
    while (node) {
      let descended = false;
      switch (node.nodeType) {
        case 1: {
          const name = node.localName;
          const html = node.namespaceURI === HTML;
          let tag = '<' + name;
          const attributes = node.attributes;
          for (let i = 0; i < attributes.length; i += 1) {
            tag += ' ' + attributes[i].name + '="' + attributeMarkup(attributes[i].value) + '"';
          }
          out.push(tag + '>');
          if (html && VOID.has(name)) break;
          const first = node.firstChild;
          if (roundTrip && html && LEADING_BREAK.has(name) && first && first.nodeType === 3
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
          const parent = node.parentNode;
          out.push(parent.namespaceURI === HTML && RAW_TEXT.has(parent.localName)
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
      while (node !== root && !node.nextSibling) {
        node = node.parentNode;
        if (node !== root) out.push('</' + node.localName + '>');
      }
      node = node === root ? null : node.nextSibling;
    }
    return out.join('');
  }

  function sameNode(a, b) {
    if (a.nodeType !== b.nodeType) return false;
    if (a.nodeType !== 1) return a.data === b.data;
    if (a.localName !== b.localName || a.namespaceURI !== b.namespaceURI
        || a.attributes.length !== b.attributes.length) {
      return false;
    }
    for (let i = 0; i < a.attributes.length; i += 1) {
      if (a.attributes[i].name !== b.attributes[i].name
          || a.attributes[i].value !== b.attributes[i].value) {
        return false;
      }
    }
    return true;
  }

  // Whether the trees under two roots are the same, namespaces included.
  function sameTree(one, other) {
    let a = one.firstChild;
    let b = other.firstChild;
    while (a && b) {
      if (!sameNode(a, b)) return false;
      if (a.firstChild || b.firstChild) {
        if (!a.firstChild || !b.firstChild) return false;
        a = a.firstChild;
        b = b.firstChild;
        continue;
      }
      while (a !== one && !a.nextSibling) {
        if (b === other || b.nextSibling) return false;
        a = a.parentNode;
        b = b.parentNode;
      }
      if (a === one) return b === other;
      if (!b.nextSibling) return false;
      a = a.nextSibling;
      b = b.nextSibling;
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
    const text = body.textContent;
    body = parse('');
    body.appendChild(body.ownerDocument.createTextNode(text));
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
        const attributes = element.attributes;
        for (let i = 0; i < attributes.length; i += 1) {
          const value = attributes[i].value;
          if (value.indexOf('<') >= 0 || value.indexOf('>') >= 0) return true;
        }
      }
      return false;
    };
    const leadingBreaks = (root) => {
      for (const element of root.querySelectorAll('pre,textarea,listing')) {
        const first = element.firstChild;
        if (element.namespaceURI === HTML && first && first.nodeType === 3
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
          if (!a[i].isEqualNode(b[i])) return false;
        }
        return true;
      },
    });
    // A form's controls and pictures stand in for the form's own members by
    // their names and ids (<input name=firstChild> makes a form's
    // firstChild that input), and some elements do so for the document's:
    // the cleaning and the editor after it would read them as members.
    // Such a name or id goes; it is read and taken out through the
    // prototypes' own members, which nothing stands in for.
    const member = (owner, name) => {
      const found = Object.getOwnPropertyDescriptor(owner.prototype, name);
      return Function.prototype.call.bind(found.get || found.value);
    };
    const treeWalker = member(Document, 'createTreeWalker');
    const ownerDocument = member(Node, 'ownerDocument');
    const localName = member(Element, 'localName');
    const namespaceOf = member(Element, 'namespaceURI');
    const closest = member(Element, 'closest');
    const getAttribute = member(Element, 'getAttribute');
    const removeAttribute = member(Element, 'removeAttribute');
    const FORM_LISTED = new Set(['button', 'fieldset', 'input', 'object', 'output', 'select',
      'textarea']);
    const DOCUMENT_NAMED = new Set(['embed', 'form', 'iframe', 'img', 'object']);
    const dropHidden = (element, attribute, owner) => {
      const value = getAttribute(element, attribute);
      if (value !== null && value in owner.prototype) removeAttribute(element, attribute);
    };
    const withoutStandIns = (body) => {
      const walker = treeWalker(ownerDocument(body), body, NodeFilter.SHOW_ELEMENT);
      for (let element = walker.nextNode(); element; element = walker.nextNode()) {
        if (namespaceOf(element) !== HTML) continue;
        const name = localName(element);
        const inForm = (FORM_LISTED.has(name) || name === 'img') && closest(element, 'form');
        if (inForm || (FORM_LISTED.has(name) && getAttribute(element, 'form') !== null)) {
          dropHidden(element, 'id', HTMLElement);
          dropHidden(element, 'name', HTMLElement);
        }
        if (DOCUMENT_NAMED.has(name)) {
          dropHidden(element, 'name', Document);
          if (name === 'object' || (name === 'img' && getAttribute(element, 'name') !== null)) {
            dropHidden(element, 'id', Document);
          }
        }
      }
      return body;
    };
    const parser = new global.DOMParser();
    // Read as the content of a body: at the start of a document the parser
    // would move a leading noscript's content out of it into the body.
    const parse = (html) => withoutStandIns(
      parser.parseFromString('<body>' + html, 'text/html').body);
    global.OutsideMarkup = Object.freeze(Object.assign({
      // The cleaned body of html, in a document of its own.
      body(html, rules) {
        return cleanBody(html, rules, parse, tools);
      },
      // html cleaned, as markup.
      markup(html, rules) {
        return write(cleanBody(html, rules, parse, tools));
      },
      // The children of a cleaned body as markup.
      write,
    }, api));
  }
}(typeof window === 'undefined' ? globalThis : window));
