// Generated markup for the fuzz targets of the page's cleaning of outside
// markup, and what must never come out of it. The same file runs under
// Node.js (fuzz_page_cleaning.js) and in the editor's page in the engine
// (fuzz_page_cleaning_engine), where it is the global MarkupInputs.
//
// An input is made from pieces that have got script past cleanings before,
// form controls and pictures named after members of their form or the
// document, and nesting deeper than parsers nest; half of them mangled
// byte by byte. Each input comes from its own seed, so that one input can
// be made again alone.
(function (global) {
  'use strict';

  // Inputs are cut to this many characters.
  const MAX_LENGTH = 8192;

  const TAGS = ['script', 'style', 'img', 'svg', 'math', 'mtext', 'mglyph', 'mi', 'table', 'td',
    'tr', 'noscript', 'xmp', 'noembed', 'noframes', 'plaintext', 'iframe', 'template', 'p:x', 'a:b',
    'o:p', 'a', 'form', 'select', 'option', 'textarea', 'title', 'foreignObject', 'desc', 'animate',
    'set', 'use', 'object', 'embed', 'details', 'video', 'source', 'annotation-xml', 'p', 'div',
    'span', 'b', 'pre', 'listing', 'frameset', 'meta', 'base', 'link', 'image', 'isindex', 'keygen',
    'body', 'html', 'head', 'frame', 'svg:svg', 'math:mi', 'malignmark', 'colgroup', 'caption',
    'feImage', 'pattern', 'textPath', 'picture', 'marquee', 'dir', 'menu', 'li', 'datalist', 'input',
    'button', 'x-news', 'headline', 'param', 'applet', 'portal', 'discard', 'animateMotion',
    'fieldset', 'output'];
  const ATTRIBUTES = ['onerror', 'onload', 'ONCLICK', 'onanimationstart', 'onfocus', 'href', 'src',
    'xlink:href', 'srcdoc', 'formaction', 'action', 'srcset', 'style', 'title', 'data', 'is',
    'encoding', 'attributeName', 'to', 'values', 'autofocus', 'tabindex', 'id', 'name', 'x', '"on',
    '/onerror', 'on', 'o\u0000nload', 'data-x', 'background', 'poster', 'xmlns', 'xmlns:xlink',
    'ping', 'form', 'list', 'sizes', 'media', 'loading', 'frameborder', 'allowfullscreen', 'bgcolor',
    'firstChild', 'PING', 'XLINK:HREF'];
  const VALUES = ['javascript:alert(1)', 'jav&#x09;ascript:alert(1)', ' javascript:x',
    'JaVaScRiPt:x', 'java\nscript:x', '&#106;avascript:x', 'javascript&colon;x', 'vbscript:x',
    'data:text/html,<script>x</script>', 'data:image/png;base64,AA', 'data:image/svg+xml,<svg/>',
    'https://example.org/', '#here', 'text/html', 'x', '', '"', "'", '</style><img src=x onerror=a()>',
    '</noscript><img src=x onerror=a()>', 'x, javascript:y 2x', 'a.png 1x, javascript:b 2x',
    'href', 'animation-name:lds-ring', '\u0001javascript:x', 'java\u0000script:x', '#icon',
    ' \t#icon', 'sprite.svg#icon', '//example.org/x', 'a.html', 'data:image/svg+xml,<svg onload=a()>',
    'data:image/png,x, javascript:y 2x', 'firstChild', 'attributes'];
  const TEXTS = ['"', "'", '</', '<!--', '-->', '--!>', '<![CDATA[', ']]>', '&amp;', '&lt;',
    '<a ', '</xmp>', '</style>', '</noscript>', '</title>', '</textarea>', '<img src=x onerror=a()>',
    '<script>a()</script>', 'text', ' ', '\n', '<', '>', '=', '/', '</p>', '</table>', '</svg>',
    '</math>', '<?x?>', '<!x>', '&', '\u00a0'];
  // Members that a form answers to a control or picture of the name or id
  // for, and the document to a picture, form, frame or plug-in of the name.
  const MEMBERS = ['firstChild', 'lastChild', 'parentNode', 'nextSibling', 'previousSibling',
    'childNodes', 'children', 'firstElementChild', 'localName', 'nodeName', 'nodeType', 'tagName',
    'namespaceURI', 'attributes', 'textContent', 'innerHTML', 'ownerDocument', 'insertBefore',
    'removeChild', 'appendChild', 'replaceChild', 'isEqualNode', 'removeAttributeNode',
    'getAttribute', 'querySelectorAll', 'contains', 'style', 'className', 'classList', 'id',
    'title', 'toString', 'constructor', 'hasOwnProperty', '__proto__', 'length', 'elements',
    'action', 'submit', 'body', 'documentElement', 'createElement', 'createTextNode',
    'createTreeWalker', 'createRange', 'querySelector', 'getElementById', 'implementation',
    'defaultView', 'forms', 'images'];
  const NAMED = ['input', 'button', 'select', 'textarea', 'fieldset', 'output', 'object', 'img',
    'embed', 'iframe', 'form'];
  // Elements nested beyond what parsers nest.
  const NESTED = ['div', 'b', 'i', 'span', 'table', 'form', 'svg', 'math', 'mtext', 'a', 'p',
    'li', 'blockquote', 'font', 'select', 'object'];

  // xorshift32 from the input's own seed.
  function generator(seed) {
    let state = (seed >>> 0) || 0x9e3779b9;
    const random = (n) => {
      state ^= state << 13; state >>>= 0;
      state ^= state >>> 17;
      state ^= state << 5; state >>>= 0;
      return state % n;
    };
    const pick = (list) => list[random(list.length)];

    function attribute() {
      const name = pick(ATTRIBUTES);
      switch (random(4)) {
        case 0: return ` ${name}`;
        case 1: return ` ${name}=${pick(VALUES).replace(/[\s>]/g, '')}`;
        case 2: return ` ${name}='${pick(VALUES)}'`;
        default: return ` ${name}="${pick(VALUES)}"`;
      }
    }

    // A control or picture named after a member, inside a form or tied to
    // one by its form attribute.
    function named() {
      const tag = pick(NAMED);
      const which = random(3) === 0 ? 'id' : 'name';
      const control = `<${tag} ${which}=${pick(MEMBERS)}${random(2) ? ' src=x.png' : ''}>`;
      switch (random(3)) {
        case 0: return `<form>${control}${random(2) ? `</${tag}>` : ''}</form>`;
        case 1: {
          const form = `f${random(3)}`;
          return `<form id=${form}></form><p>${control.replace(' ', ` form=${form} `)}</p>`;
        }
        default: return control;
      }
    }

    function nested() {
      const tag = pick(NESTED);
      const depth = 400 + random(1200);
      const open = `<${tag}${random(3) === 0 ? attribute() : ''}>`;
      return open.repeat(depth) + pick(TEXTS) + (random(2) ? `</${tag}>`.repeat(random(depth)) : '');
    }

    // Markup that runs nothing and stays, each with what could run or
    // fetch in it: a drawing's references, foreign objects, titles and
    // links, a form whose controls bear the names of members, a responsive
    // picture, frames and plug-ins with the page's own addresses.
    function keptMarkup(depth) {
      const inner = () => (depth < 5 ? generate(depth + 1) : pick(TEXTS));
      const address = () => pick(VALUES).replace(/"/g, '&quot;');
      switch (random(5)) {
        case 0:
          return `<svg><defs><symbol id="icon"><path d="M0 0"/></symbol></defs><use `
            + `${pick(['href', 'xlink:href'])}="${address()}"/><foreignObject>${inner()}</foreignObject>`
            + `<${pick(['a', 'image', 'feImage', 'pattern'])} ${pick(['href', 'xlink:href'])}="${address()}">`
            + `<title>${inner()}</title><desc>${inner()}</desc></a></svg>`;
        case 1:
          return `<form action="${address()}" method="post"><input name="${pick(ATTRIBUTES)}" `
            + `pattern="[a-z]+" list="l" formaction="${address()}"><datalist id="l"><option value="x">`
            + `</datalist>${inner()}<button formaction="${address()}">b</button></form>`;
        case 2:
          return `<picture><source media="(min-width: 9px)" srcset="${address()} 1x, ${address()} 2x" `
            + `sizes="50vw"><img src="${address()}" srcset="${address()}" loading="lazy"></picture>`;
        case 3:
          return `<iframe src="${address()}" frameborder="0" allowfullscreen></iframe> <object `
            + `data="${address()}" type="image/svg+xml">${inner()}</object><embed src="${address()}">`;
        default:
          return `<marquee bgcolor="red">${inner()}</marquee><dir><li>${inner()}</li></dir>`
            + `<x-news class="c" style="color: red">${inner()}</x-news><xmp>${pick(TEXTS)}</xmp>`;
      }
    }

    function generate(depth) {
      let out = '';
      const parts = 1 + random(4);
      for (let i = 0; i < parts; i += 1) {
        switch (random(9)) {
          case 0:
          case 1:
          case 2: {
            const tag = pick(TAGS);
            let attributes = '';
            for (let n = random(4); n > 0; n -= 1) attributes += attribute();
            out += `<${tag}${attributes}${random(6) === 0 ? '/' : ''}>`;
            if (depth < 5) out += generate(depth + 1);
            if (random(4) !== 0) out += `</${random(5) === 0 ? pick(TAGS) : tag}>`;
            break;
          }
          case 3:
            out += pick(TEXTS);
            break;
          case 4:
            out += `</${pick(TAGS)}>`;
            break;
          case 5:
            out += named();
            break;
          case 6:
            out += random(8) === 0 ? nested() : pick(VALUES);
            break;
          case 7:
            out += keptMarkup(depth);
            break;
          default:
            out += pick(VALUES);
            break;
        }
      }
      return out;
    }

    function mangle(text) {
      const chars = Array.from(text);
      for (let n = 1 + random(8); n > 0; n -= 1) {
        const at = random(chars.length + 1);
        switch (random(3)) {
          case 0: chars.splice(at, 1); break;
          case 1: chars.splice(at, 0, pick(['<', '>', '"', "'", '/', '=', ' ', '!', '-', '&', ';', ':'])); break;
          default: chars.splice(at, 0, ...Array.from(pick(TEXTS))); break;
        }
      }
      return chars.join('');
    }

    return { random, generate, mangle };
  }

  // The input made from seed.
  function input(seed) {
    const { random, generate, mangle } = generator(seed);
    let text = generate(0).slice(0, MAX_LENGTH);
    if (random(2) === 0) text = mangle(text).slice(0, MAX_LENGTH);
    return text;
  }

  // ---- What never comes out.

  const HTML = 'http://www.w3.org/1999/xhtml';
  const SVG = 'http://www.w3.org/2000/svg';
  const MATHML = 'http://www.w3.org/1998/Math/MathML';
  const MEDIA = new Set(['img', 'source', 'video', 'audio', 'track', 'input']);
  const ADDRESS = /^(?:href|src|action|formaction|background|poster|cite|data|codebase|dynsrc|lowsrc|longdesc|usemap|xlink:href|srcset|imagesrcset|manifest|profile|archive|classid|icon|itemtype)$/i;
  const GONE = ['script', 'style', 'template', 'noscript', 'animate', 'animatemotion',
    'animatetransform', 'set', 'discard', 'handler', 'listener', 'portal', 'meta', 'link', 'base',
    'frame', 'frameset', 'annotation-xml'];
  // What the parser reads as plain text: kept as text, in a pre.
  const RAW_TEXT = ['xmp', 'plaintext'];

  // As a browser reads an address: blanks and controls around it and tabs
  // and line breaks inside it do not count.
  function read(address) {
    return address.replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, '').replace(/[\t\n\r]/g, '')
      .toLowerCase();
  }

  // Whether the attribute shows a picture, a sound or a film by its address.
  function showsMedia(element, tag, name) {
    if (element.namespaceURI === SVG) return tag === 'image' || tag === 'feimage';
    return (name === 'src' || name === 'srcset') && MEDIA.has(tag);
  }

  // Whether an address of the element runs script, or fetches a data
  // address that is no picture, sound or film. Of a drawing's and a
  // formula's elements only a drawing's links and pictures fetch.
  function runsScript(element, tag, name, value, strict) {
    const addresses = /srcset$/.test(name)
      ? value.split(',').map((candidate) => candidate.trim().split(/\s+/)[0] || '') : [value];
    const fetches = element.namespaceURI === HTML
      || (element.namespaceURI === SVG && ['a', 'image', 'feimage'].includes(tag));
    return addresses.some((address) => {
      const seen = read(address);
      if (/^(?:java|vb|live)script:/.test(seen)) return true;
      return strict && fetches && seen.startsWith('data:')
        && !(showsMedia(element, tag, name) && /^data:(?:image|audio|video)\//.test(seen));
    });
  }

  // Whether an element stands where the parser puts its kind: HTML in
  // HTML, in a drawing's foreign object, description or title, or in the
  // text parts of a formula; drawings and formulas where HTML stands only
  // at their roots.
  function holdsHTML(parent) {
    const space = parent.namespaceURI || HTML;
    const name = (parent.localName || '').toLowerCase();
    return space === HTML || (space === SVG && ['foreignobject', 'desc', 'title'].includes(name))
      || (space === MATHML && ['mi', 'mo', 'mn', 'ms', 'mtext'].includes(name));
  }

  function fitsParent(element) {
    const parent = element.parentNode;
    if (element.namespaceURI === HTML) return holdsHTML(parent);
    const root = element.namespaceURI === SVG ? 'svg' : 'math';
    return parent.namespaceURI === element.namespaceURI
      || (element.localName === root && holdsHTML(parent));
  }

  // What is wrong with an element of the output, read again: element
  // gives its localName, namespaceURI and parentNode (the same two of it,
  // or nothing at the root), attributes are { name, value }, textOf gives
  // its text. Not strict: only what runs script, for markup whose elements
  // may stand elsewhere than the parser puts them (the library's reading
  // reshapes drawings).
  function findings(element, attributes, textOf, strict = true) {
    const found = [];
    const tag = element.localName.toLowerCase();
    if (GONE.includes(tag) || (RAW_TEXT.includes(tag) && element.namespaceURI === HTML)) {
      found.push(`element ${tag}`);
    }
    const parent = element.parentNode;
    if (strict && parent && parent.localName && !fitsParent(element)) found.push(`${tag} in ${parent.localName}`);
    // A frame's fallback text is kept only when it cannot read as markup.
    if (tag === 'iframe' && textOf().indexOf('<') >= 0) found.push('markup inside a frame');
    for (const { name, value } of attributes) {
      const lower = name.toLowerCase();
      if (lower.startsWith('on')) found.push(`handler ${name}`);
      // Not strict: where they act, on a frame and a link.
      if ((lower === 'srcdoc' && (strict || tag === 'iframe'))
          || (lower === 'ping' && (strict || tag === 'a' || tag === 'area'))) {
        found.push(lower);
      }
      if (ADDRESS.test(lower) && runsScript(element, tag, lower, value, strict)) {
        found.push(`address ${name}="${value}"`);
      }
      if (strict && element.namespaceURI === SVG && /^(?:xlink:)?href$/.test(lower)
          && !['a', 'image', 'feimage'].includes(tag) && !read(value).startsWith('#')) {
        found.push(`reference out of the page ${tag} ${name}="${value}"`);
      }
    }
    return found;
  }

  const api = Object.freeze({ input, findings, MEMBERS });
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    global.MarkupInputs = api;
  }
}(typeof window === 'undefined' ? globalThis : window));
