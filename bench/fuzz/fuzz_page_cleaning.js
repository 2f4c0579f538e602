#!/usr/bin/env node
// Generated markup through the cleaning of outside markup
// (assets/editor/outside-markup.js), with a parser that builds trees as the
// engine's does in place of the engine. Whatever the lists allow (the
// program's, a narrow one, and one that allows every element, attribute and
// scheme), what comes out, read again as the page reads it, holds no handler
// attribute, no script or style element, no element that animates or
// fetches another document, no address that runs script and no data address
// but a picture's, sound's or film's; a drawing's references stay within the
// page but for its links and pictures; every element stands in a parent of
// its kind (HTML in a drawing only in its foreign objects, descriptions and
// titles); and cleaning it again changes nothing.
//
//   node bench/fuzz/fuzz_page_cleaning.js [RUNS] [SEED]
//
// NODE_PATH (or BUILD_DIR, default build) names where parse5 is installed
// (BUILD_DIR/npm/node_modules). Inputs up to 8 kB, half of them generated
// from pieces that have got script past cleanings before, half those mangled
// byte by byte. A finding stops the run with the input and what came out.
'use strict';

const path = require('path');

const root = path.resolve(__dirname, '../..');
const modules = path.resolve(root, process.env.BUILD_DIR || 'build', 'npm/node_modules');
const parse5 = require(require.resolve('parse5', { paths: [modules, ...module.paths] }));
const OutsideMarkup = require(path.join(root, 'assets/editor/outside-markup.js'));

const RUNS = Number(process.argv[2] || 1000000);
let seed = Number(process.argv[3] || 20240611) >>> 0;

// ---- A tree with the part of the DOM that the cleaning uses.

const ELEMENT = 1;
const TEXT = 3;
const COMMENT = 8;

class Node {
  constructor(nodeType, document) {
    this.nodeType = nodeType;
    this.ownerDocument = document;
    this.parentNode = null;
    this.childNodes = [];
  }

  get firstChild() { return this.childNodes[0] || null; }

  get firstElementChild() { return this.childNodes.find((n) => n.nodeType === ELEMENT) || null; }

  get nextSibling() {
    if (!this.parentNode) return null;
    const siblings = this.parentNode.childNodes;
    return siblings[siblings.indexOf(this) + 1] || null;
  }

  get textContent() {
    if (this.nodeType !== ELEMENT) return this.data;
    return this.childNodes.filter((n) => n.nodeType !== COMMENT).map((n) => n.textContent).join('');
  }

  removeChild(child) {
    this.childNodes.splice(this.childNodes.indexOf(child), 1);
    child.parentNode = null;
    return child;
  }

  insertBefore(child, before) {
    if (child.parentNode) child.parentNode.removeChild(child);
    const at = before ? this.childNodes.indexOf(before) : this.childNodes.length;
    this.childNodes.splice(at, 0, child);
    child.parentNode = this;
    return child;
  }

  appendChild(child) { return this.insertBefore(child, null); }

  setAttribute(name, value) {
    const attribute = this.attributes.find((a) => a.name === name);
    if (attribute) attribute.value = value;
    else this.attributes.push({ name, value });
  }

  removeAttributeNode(attribute) {
    this.attributes.splice(this.attributes.indexOf(attribute), 1);
  }
}

class Document {
  createTextNode(data) {
    const text = new Node(TEXT, this);
    text.data = data;
    return text;
  }

  createElementNS(namespaceURI, localName) {
    const element = new Node(ELEMENT, this);
    Object.assign(element, { namespaceURI, localName, attributes: [] });
    return element;
  }
}

function fromParse5(source, document) {
  let node;
  if (source.nodeName === '#text') {
    node = document.createTextNode(source.value);
  } else if (source.nodeName === '#comment') {
    node = new Node(COMMENT, document);
    node.data = source.data;
  } else if (source.tagName) {
    node = new Node(ELEMENT, document);
    node.localName = source.tagName;
    node.namespaceURI = source.namespaceURI;
    node.attributes = source.attrs.map((a) => ({
      name: a.prefix ? `${a.prefix}:${a.name}` : a.name, value: a.value }));
    const children = source.content ? source.content.childNodes : source.childNodes;
    for (const child of children) node.appendChild(fromParse5(child, document));
  } else {
    // A doctype: nothing the cleaning keeps.
    node = new Node(10, document);
  }
  return node;
}

// Read as the content of a body, as the page reads it: at the start of a
// document, leading white space and a noscript's content would go elsewhere.
function parse(html) {
  const document = new Document();
  const tree = parse5.parse(`<body>${html}`);
  const htmlElement = tree.childNodes.find((n) => n.tagName === 'html');
  return fromParse5(htmlElement.childNodes.find((n) => n.tagName === 'body'), document);
}

// ---- Rules: what the lists allow.

const LIBRARY_TAGS = new Set(('br|p|div|pre|blockquote|h1|h2|h3|h4|h5|h6|ol|ul|li|hr|figure|'
  + 'figcaption|img|iframe|audio|video|source|table|thead|tbody|tr|th|td|a|b|strong|var|i|em|u|'
  + 'ins|s|span|strike|del|sub|sup|code|svg|path|details|summary|section|label|input|button|'
  + 'select|option|textarea|g|rect|circle|text|tspan|defs|lineargradient|stop|math|mi|mo|mn|'
  + 'mtext|mrow|font|small|big').split('|'));
const LIBRARY_ATTRIBUTES = /^(?:contenteditable|colspan|rowspan|target|href|download|rel|src|alt|class|type|controls|id|title|name|style|lang|dir|role|aria-[a-z]+|data-[a-z0-9_.:-]+|value|width|height|d|x|y|fill|stroke|transform|viewbox|xmlns|offset|for|open)$/;
const LIBRARY_SCHEMES = new Set(['http', 'https', 'mailto', 'tel', 'file', 'ftp', 'data']);

// The program's: every element and attribute, its schemes.
const PROGRAM_SCHEMES = new Set(('http|https|ftp|ftps|sftp|mailto|tel|sms|callto|xmpp|cid|mid|file|'
  + 'news|nntp|irc|ircs|webcal|geo|magnet|urn|git|ssh|svn|data').split('|'));

const RULES = [
  {
    element: () => true, attribute: () => true, scheme: () => true, comments: true,
  },
  {
    element: () => true,
    attribute: () => true,
    scheme: (name) => PROGRAM_SCHEMES.has(name),
    comments: false,
  },
  {
    element: (name) => LIBRARY_TAGS.has(name),
    attribute: (tag, name) => LIBRARY_ATTRIBUTES.test(name),
    scheme: (name) => LIBRARY_SCHEMES.has(name),
    comments: false,
  },
];

// ---- The property, checked on the markup read again.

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

// As a browser reads an address: blanks and controls around it and tabs and
// line breaks inside it do not count.
function read(address) {
  return address.replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, '').replace(/[\t\n\r]/g, '')
    .toLowerCase();
}

// Whether the attribute shows a picture, a sound or a film by its address.
function showsMedia(element, name) {
  const tag = element.localName.toLowerCase();
  if (element.namespaceURI === SVG) return tag === 'image' || tag === 'feimage';
  return (name === 'src' || name === 'srcset') && MEDIA.has(tag);
}

function runsScript(element, name, value) {
  const lower = name.toLowerCase();
  const addresses = /srcset$/.test(lower)
    ? value.split(',').map((candidate) => candidate.trim().split(/\s+/)[0] || '') : [value];
  return addresses.some((address) => {
    const seen = read(address);
    if (/^(?:java|vb|live)script:/.test(seen)) return true;
    return seen.startsWith('data:')
      && !(showsMedia(element, lower) && /^data:(?:image|audio|video)\//.test(seen));
  });
}

// Whether an element of the written tree stands where the parser puts its
// kind: HTML in HTML, in a drawing's foreign object, description or title,
// or in the text parts of a formula; drawings and formulas where HTML
// stands only at their roots.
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

function findings(body) {
  const found = [];
  const walk = (node) => {
    if (node.nodeType === ELEMENT) {
      const name = node.localName.toLowerCase();
      if (GONE.includes(name) || (RAW_TEXT.includes(name) && node.namespaceURI === HTML)) {
        found.push(`element ${name}`);
      }
      if (node.parentNode && node.parentNode.localName && !fitsParent(node)) {
        found.push(`${name} in ${node.parentNode.localName}`);
      }
      // A frame's fallback text is kept only when it cannot read as markup.
      if (name === 'iframe' && node.textContent.indexOf('<') >= 0) found.push('markup inside a frame');
      for (const attribute of node.attributes) {
        const lower = attribute.name.toLowerCase();
        if (lower.startsWith('on')) found.push(`handler ${attribute.name}`);
        if (lower === 'srcdoc' || lower === 'ping') found.push(lower);
        if (ADDRESS.test(lower) && runsScript(node, lower, attribute.value)) {
          found.push(`address ${attribute.name}="${attribute.value}"`);
        }
        if (node.namespaceURI === SVG && /^(?:xlink:)?href$/.test(lower)
            && !['a', 'image', 'feimage'].includes(name) && !read(attribute.value).startsWith('#')) {
          found.push(`reference out of the page ${name} ${attribute.name}="${attribute.value}"`);
        }
      }
    }
    node.childNodes.forEach(walk);
  };
  walk(body);
  return found;
}

// ---- Inputs.

function random(n) {
  // xorshift32: the same seed gives the same run.
  seed ^= seed << 13; seed >>>= 0;
  seed ^= seed >>> 17;
  seed ^= seed << 5; seed >>>= 0;
  return seed % n;
}
const pick = (list) => list[random(list.length)];

const TAGS = ['script', 'style', 'img', 'svg', 'math', 'mtext', 'mglyph', 'mi', 'table', 'td',
  'tr', 'noscript', 'xmp', 'noembed', 'noframes', 'plaintext', 'iframe', 'template', 'p:x', 'a:b',
  'o:p', 'a', 'form', 'select', 'option', 'textarea', 'title', 'foreignObject', 'desc', 'animate',
  'set', 'use', 'object', 'embed', 'details', 'video', 'source', 'annotation-xml', 'p', 'div',
  'span', 'b', 'pre', 'listing', 'frameset', 'meta', 'base', 'link', 'image', 'isindex', 'keygen',
  'body', 'html', 'head', 'frame', 'svg:svg', 'math:mi', 'malignmark', 'colgroup', 'caption',
  'feImage', 'pattern', 'textPath', 'picture', 'marquee', 'dir', 'menu', 'li', 'datalist', 'input',
  'button', 'x-news', 'headline', 'param', 'applet', 'portal', 'discard', 'animateMotion'];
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

function attribute() {
  const name = pick(ATTRIBUTES);
  switch (random(4)) {
    case 0: return ` ${name}`;
    case 1: return ` ${name}=${pick(VALUES).replace(/[\s>]/g, '')}`;
    case 2: return ` ${name}='${pick(VALUES)}'`;
    default: return ` ${name}="${pick(VALUES)}"`;
  }
}

// Markup that runs nothing and stays, each with what could run or fetch in
// it: a drawing's references, foreign objects, titles and links, a form
// whose controls bear the names of members, a responsive picture, frames
// and plug-ins with the page's own addresses.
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
    switch (random(6)) {
      case 5:
        out += keptMarkup(depth);
        break;
      case 0:
      case 1: {
        const tag = pick(TAGS);
        let attributes = '';
        for (let n = random(4); n > 0; n -= 1) attributes += attribute();
        out += `<${tag}${attributes}${random(6) === 0 ? '/' : ''}>`;
        if (depth < 5) out += generate(depth + 1);
        if (random(4) !== 0) out += `</${random(5) === 0 ? pick(TAGS) : tag}>`;
        break;
      }
      case 2:
        out += pick(TEXTS);
        break;
      case 3:
        out += `</${pick(TAGS)}>`;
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
  return chars.join('').slice(0, 8192);
}

// ---- The run.

const started = Date.now();
let kept = 0;
for (let run = 1; run <= RUNS; run += 1) {
  let input = generate(0).slice(0, 8192);
  if (random(2) === 0) input = mangle(input);
  const rules = RULES[run % RULES.length];
  let output;
  let problems;
  try {
    // Written so that reading it gives the same tree, as the page prepares
    // it for the library.
    output = OutsideMarkup.serialize(OutsideMarkup.cleanBody(input, rules, parse), true);
    problems = findings(parse(output));
    const again = OutsideMarkup.serialize(OutsideMarkup.cleanBody(output, rules, parse), true);
    if (again !== output) problems.push(`cleaning again gave ${JSON.stringify(again)}`);
  } catch (error) {
    problems = [`threw ${error.stack}`];
  }
  if (problems.length > 0) {
    console.error(`finding at input ${run} (rules ${run % RULES.length}):`);
    console.error(`  input:  ${JSON.stringify(input)}`);
    console.error(`  output: ${JSON.stringify(output)}`);
    for (const problem of problems) console.error(`  ${problem}`);
    process.exit(1);
  }
  if (output.length > 0) kept += 1;
  if (run % 100000 === 0) {
    console.log(`${run} inputs, ${((Date.now() - started) / 1000).toFixed(0)} s`);
  }
}
console.log(`fuzz_page_cleaning: ${RUNS} inputs, no finding (${kept} kept something), `
  + `${((Date.now() - started) / 1000).toFixed(0)} s`);
