// The page's half of fuzz_page_cleaning_engine: runs inputs of
// markup-inputs.js through the page's cleaning of outside markup in the
// editor's own page, with the program's lists and with lists that allow
// everything, and through the library's own reading of opened and pasted
// markup with the program's lists. What comes out of either, read again by
// the engine, holds nothing that runs script, no form answering to a
// control for a member every element has and no element the document would
// answer to for one of its members; cleaning it again changes nothing; the
// cleaned tree nests no deeper than the engine's parser nests what it reads
// from markup; nothing throws; no input takes longer than the bound.
/* global editor, MarkupInputs, OutsideMarkup */
(function (global) {
  'use strict';

  const EVERYTHING = Object.freeze({
    element: () => true, attribute: () => true, scheme: () => true, comments: true,
  });
  const DOCUMENT_NAMED = new Set(['embed', 'form', 'iframe', 'img', 'object']);

  const getter = (type, name) => {
    const get = Object.getOwnPropertyDescriptor(type.prototype, name).get;
    return (node) => get.call(node);
  };
  const localName = getter(Element, 'localName');
  const namespaceURI = getter(Element, 'namespaceURI');
  const parentNode = getter(Node, 'parentNode');
  const attributes = getter(Element, 'attributes');
  const textContent = getter(Node, 'textContent');
  const { getAttribute } = Element.prototype;
  const parser = new DOMParser();
  // How deep the engine's parser nests the elements it reads from markup
  // under the body.
  const PARSER_DEPTH = 512;

  function depthOf(root) {
    const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_ELEMENT);
    const depths = new Map([[root, 0]]);
    let deepest = 0;
    for (let element = walker.nextNode(); element; element = walker.nextNode()) {
      const depth = depths.get(parentNode(element)) + 1;
      depths.set(element, depth);
      deepest = Math.max(deepest, depth);
    }
    return deepest;
  }

  // The members of every element that a form answers to in place of the
  // element's own, and the document's members that a named element stands
  // in for, in the markup as the engine reads it.
  function shadowed(element, tag) {
    const found = [];
    if (!(element instanceof HTMLElement)) return found;
    if (element instanceof HTMLFormElement) {
      for (const name of MarkupInputs.MEMBERS) {
        if (name in HTMLElement.prototype
            && element[name] !== Reflect.get(HTMLFormElement.prototype, name, element)) {
          found.push(`form answers to ${name}`);
        }
      }
    }
    const name = getAttribute.call(element, 'name');
    if (DOCUMENT_NAMED.has(tag) && name !== null && name in Document.prototype) {
      found.push(`document would answer to ${name}`);
    }
    const id = getAttribute.call(element, 'id');
    if ((tag === 'object' || (tag === 'img' && name)) && id !== null && id in Document.prototype) {
      found.push(`document would answer to ${id}`);
    }
    return found;
  }

  function problemsOf(output, strict = true) {
    const body = parser.parseFromString(`<body>${output}`, 'text/html').body;
    const walker = body.ownerDocument.createTreeWalker(body, NodeFilter.SHOW_ELEMENT);
    const found = [];
    for (let element = walker.nextNode(); element; element = walker.nextNode()) {
      const tag = localName(element);
      const parent = parentNode(element);
      const view = {
        localName: tag,
        namespaceURI: namespaceURI(element),
        parentNode: { localName: localName(parent), namespaceURI: namespaceURI(parent) },
      };
      found.push(...MarkupInputs.findings(view, Array.from(attributes(element)),
        () => textContent(element), strict), ...shadowed(element, tag.toLowerCase()));
    }
    return found;
  }

  // The input through the cleaning under rules (and the library's reading,
  // with the program's lists): what came out, what is wrong with it, and
  // how long it took.
  function check(input, name, rules) {
    const started = performance.now();
    let output;
    let problems;
    try {
      output = OutsideMarkup.markup(input, rules);
      problems = problemsOf(output);
      const again = OutsideMarkup.markup(output, rules);
      if (again !== output) problems.push(`cleaning again gave ${JSON.stringify(again)}`);
      if (name === 'program') {
        for (const read of [editor.core.convertContentsForEditor(input),
          editor.core.cleanHTML(input, null, null)]) {
          problems.push(...problemsOf(read, false)
            .map((problem) => `the library's reading: ${problem}`));
        }
      }
    } catch (error) {
      problems = [`threw ${error && error.stack}`];
    }
    const took = performance.now() - started;
    if (name === 'program' && problems.every((problem) => !problem.startsWith('threw'))) {
      const deepest = depthOf(OutsideMarkup.body(input, rules));
      if (deepest > PARSER_DEPTH) problems.push(`the cleaned tree nests ${deepest} deep`);
    }
    return { output, problems, took };
  }

  // The inputs of seeds first to first + count - 1; the first with a
  // finding, or null. An input over the bound is timed once more, so that a
  // pause of the engine's own (collecting memory, another program's load)
  // is no finding.
  function run(first, count, boundMs) {
    const lists = [['program', editor.core._outsideRules()], ['everything', EVERYTHING]];
    for (let seed = first; seed < first + count; seed += 1) {
      const input = MarkupInputs.input(seed);
      for (const [name, rules] of lists) {
        const { output, problems, took } = check(input, name, rules);
        if (took > boundMs) {
          const again = check(input, name, rules).took;
          if (again > boundMs) {
            problems.push(`took ${Math.round(took)} ms, then ${Math.round(again)} ms`);
          }
        }
        if (problems.length > 0) return { seed, lists: name, input, output, problems };
      }
    }
    // What the inputs left behind goes before the next batch, as it would
    // while the page waits between two pastes: the ranges a reading leaves
    // in the page make every later change of it cost more until collected.
    if (typeof global.gc === 'function') global.gc();
    return null;
  }

  global.CleaningFuzz = Object.freeze({ run });
}(window));
