#!/usr/bin/env node
// Generated markup through the cleaning of outside markup
// (assets/editor/outside-markup.js), with a parser that builds trees as the
// engine's does in place of the engine. Whatever the lists allow (here also
// lists that allow every element, attribute and scheme), what comes out,
// read again as the page reads it, holds no handler attribute, no script or
// style element and no address that runs script, and cleaning it again
// changes nothing.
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

function parse(html) {
  const document = new Document();
  const tree = parse5.parse(html);
  const htmlElement = tree.childNodes.find((n) => n.tagName === 'html');
  // A document of frames has its frameset where the body would be.
  const body = htmlElement.childNodes.find((n) => n.tagName === 'body' || n.tagName === 'frameset');
  return fromParse5(body, document);
}

// ---- Rules: what the lists allow.

const LIBRARY_TAGS = new Set(('br|p|div|pre|blockquote|h1|h2|h3|h4|h5|h6|ol|ul|li|hr|figure|'
  + 'figcaption|img|iframe|audio|video|source|table|thead|tbody|tr|th|td|a|b|strong|var|i|em|u|'
  + 'ins|s|span|strike|del|sub|sup|code|svg|path|details|summary|section|label|input|button|'
  + 'select|option|textarea|g|rect|circle|text|tspan|defs|lineargradient|stop|math|mi|mo|mn|'
  + 'mtext|mrow|font|small|big').split('|'));
const LIBRARY_ATTRIBUTES = /^(?:contenteditable|colspan|rowspan|target|href|download|rel|src|alt|class|type|controls|id|title|name|style|lang|dir|role|aria-[a-z]+|data-[a-z0-9_.:-]+|value|width|height|d|x|y|fill|stroke|transform|viewbox|xmlns|offset|for|open)$/;
const LIBRARY_SCHEMES = new Set(['http', 'https', 'mailto', 'tel', 'file', 'ftp', 'data']);

const RULES = [
  {
    element: () => true, attribute: () => true, scheme: () => true, comments: true,
  },
  {
    element: (name) => LIBRARY_TAGS.has(name),
    attribute: (tag, name) => LIBRARY_ATTRIBUTES.test(name),
    scheme: (name) => LIBRARY_SCHEMES.has(name),
    comments: false,
  },
];

// ---- The property, checked on the markup read again.

const MEDIA = new Set(['img', 'source', 'video', 'audio', 'track', 'input']);
const ADDRESS = /^(?:href|src|action|formaction|background|poster|cite|data|codebase|dynsrc|lowsrc|longdesc|usemap|ping|xlink:href|srcset|imagesrcset|manifest|profile|archive|classid|icon|itemtype)$/i;

function runsScript(element, name, value) {
  const lower = name.toLowerCase();
  const addresses = /srcset$/.test(lower)
    ? value.split(',').map((candidate) => candidate.trim().split(/\s+/)[0] || '') : [value];
  return addresses.some((address) => {
    // As a browser reads an address: blanks and controls around it and tabs
    // and line breaks inside it do not count.
    const read = address.replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, '')
      .replace(/[\t\n\r]/g, '').toLowerCase();
    if (/^(?:java|vb|live)script:/.test(read)) return true;
    return read.startsWith('data:') && !(lower === 'src'
      && MEDIA.has(element.localName.toLowerCase()) && /^data:(?:image|audio|video)\//.test(read));
  });
}

function findings(body) {
  const found = [];
  const walk = (node) => {
    if (node.nodeType === ELEMENT) {
      const name = node.localName.toLowerCase();
      if (['script', 'style', 'template', 'noscript', 'foreignobject', 'animate', 'set', 'use']
        .includes(name)) {
        found.push(`element ${name}`);
      }
      // A frame's fallback text is kept only when it cannot read as markup.
      if (name === 'iframe' && node.textContent.indexOf('<') >= 0) found.push('markup inside a frame');
      for (const attribute of node.attributes) {
        const lower = attribute.name.toLowerCase();
        if (lower.startsWith('on')) found.push(`handler ${attribute.name}`);
        if (lower === 'srcdoc') found.push('srcdoc');
        if (ADDRESS.test(lower) && runsScript(node, lower, attribute.value)) {
          found.push(`address ${attribute.name}="${attribute.value}"`);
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
  'body', 'html', 'head', 'frame', 'svg:svg', 'math:mi', 'malignmark', 'colgroup', 'caption'];
const ATTRIBUTES = ['onerror', 'onload', 'ONCLICK', 'onanimationstart', 'onfocus', 'href', 'src',
  'xlink:href', 'srcdoc', 'formaction', 'action', 'srcset', 'style', 'title', 'data', 'is',
  'encoding', 'attributeName', 'to', 'values', 'autofocus', 'tabindex', 'id', 'name', 'x', '"on',
  '/onerror', 'on', 'o\u0000nload', 'data-x', 'background', 'poster', 'xmlns', 'xmlns:xlink'];
const VALUES = ['javascript:alert(1)', 'jav&#x09;ascript:alert(1)', ' javascript:x',
  'JaVaScRiPt:x', 'java\nscript:x', '&#106;avascript:x', 'javascript&colon;x', 'vbscript:x',
  'data:text/html,<script>x</script>', 'data:image/png;base64,AA', 'data:image/svg+xml,<svg/>',
  'https://example.org/', '#here', 'text/html', 'x', '', '"', "'", '</style><img src=x onerror=a()>',
  '</noscript><img src=x onerror=a()>', 'x, javascript:y 2x', 'a.png 1x, javascript:b 2x',
  'href', 'animation-name:lds-ring', '\u0001javascript:x', 'java\u0000script:x'];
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

function generate(depth) {
  let out = '';
  const parts = 1 + random(4);
  for (let i = 0; i < parts; i += 1) {
    switch (random(5)) {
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
