#!/usr/bin/env node
// Generated markup through the cleaning of outside markup
// (assets/editor/outside-markup.js), with a parser that builds trees as the
// engine's does in place of the engine. Whatever the lists allow (the
// program's, a narrow one, and one that allows every element, attribute and
// scheme), what comes out, read again as the page reads it, holds nothing
// that markup-inputs.js finds (nothing that runs or fetches, every element
// in a parent of its kind), and cleaning it again changes nothing.
//
//   node bench/fuzz/fuzz_page_cleaning.js [RUNS] [SEED]
//
// NODE_PATH (or BUILD_DIR, default build) names where parse5 is installed
// (BUILD_DIR/npm/node_modules). The inputs are markup-inputs.js's, input n
// from the seed SEED + n. A finding stops the run with the input and what
// came out.
'use strict';

const path = require('path');

const root = path.resolve(__dirname, '../..');
const modules = path.resolve(root, process.env.BUILD_DIR || 'build', 'npm/node_modules');
const parse5 = require(require.resolve('parse5', { paths: [modules, ...module.paths] }));
const OutsideMarkup = require(path.join(root, 'assets/editor/outside-markup.js'));
const MarkupInputs = require('./markup-inputs.js');

const RUNS = Number(process.argv[2] || 1000000);
const SEED = Number(process.argv[3] || 20240611) >>> 0;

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

function findings(body) {
  const found = [];
  const walk = (node) => {
    if (node.nodeType === ELEMENT) {
      found.push(...MarkupInputs.findings(node, node.attributes, () => node.textContent));
    }
    node.childNodes.forEach(walk);
  };
  walk(body);
  return found;
}

// ---- The run.

const started = Date.now();
let kept = 0;
for (let run = 1; run <= RUNS; run += 1) {
  const input = MarkupInputs.input(SEED + run);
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
    console.error(`finding at input ${run} (seed ${SEED + run}, rules ${run % RULES.length}):`);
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
