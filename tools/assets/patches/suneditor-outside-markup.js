// The page editor library reads markup from outside (a page set or appended,
// a paste, a drop, an insertion, the source view) with regular expressions
// and then builds it into a fragment of the live page, where its pictures
// load and their handlers run. Its expressions let through handlers on
// prefixed element names and on everything after an unpaired quote in text
// the parser reads as plain text, and that quote made them take time in the
// square of the page. Every such text now goes through the page's own
// cleaning (assets/editor/outside-markup.js, loaded before the library)
// before any of the library's expressions sees it, with the library's own
// lists of what it keeps; what the expressions then read is markup in which
// "<" and ">" stand only around tags.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object; there `l` is the library's
// options.
const ADDED_METHODS = {
  // The rules of the cleaning, from the lists the library itself keeps by:
  // its tag list, its attribute lists (with the style, id and name
  // attributes that it keeps by rules of its own) and the option
  // keptAddressSchemes. Made again when the options are set anew.
  _outsideRules() {
    const tags = this._htmlCheckWhitelistRegExp;
    const attributes = this._attributesWhitelistRegExp;
    const kept = this._outsideRulesKept;
    if (kept && kept.tags === tags && kept.attributes === attributes) return kept.rules;
    const core = this;
    const matches = function (expression, text) {
      expression.lastIndex = 0;
      const found = expression.test(text);
      expression.lastIndex = 0;
      return found;
    };
    const schemes = new Set(String(l.keptAddressSchemes || '').toLowerCase().split('|'));
    // Answers by name: a large page asks about the same few thousands of times.
    const knownTags = new Map();
    const known = new Map();
    const rules = {
      element(name) {
        let keep = knownTags.get(name);
        if (keep === undefined) {
          keep = tags.test(name) && !core._htmlCheckBlacklistRegExp.test(name);
          knownTags.set(name, keep);
        }
        return keep;
      },
      attribute(tag, name) {
        const key = tag + ' ' + name;
        let keep = known.get(key);
        if (keep === undefined) {
          const text = ' ' + name + '=""';
          const refused = core._attributesTagsBlacklist[tag] || core._attributesBlacklistRegExp;
          const allowed = core._attributesTagsWhitelist[tag] || attributes;
          keep = !matches(refused, text) && (matches(allowed, text) || /^(?:style|id|name)$/.test(name));
          known.set(key, keep);
        }
        return keep;
      },
      scheme(name) {
        return schemes.has(name);
      },
      comments: !!this._allowHTMLComments,
    };
    this._outsideRulesKept = { tags, attributes, rules };
    return rules;
  },

  // Outside markup as the library reads it for the editing area: cleaned,
  // prepared, written out.
  _outsideContents(html) {
    return OutsideMarkup.write(this._prepareContents(OutsideMarkup.body(html, this._outsideRules())));
  },

  // Outside markup inserted as it stands, cleaned, written so that reading
  // it keeps the line break that begins a preformatted text.
  _outsideMarkup(html) {
    const body = OutsideMarkup.body(html, this._outsideRules());
    this._keepLeadingBreaks(body);
    return OutsideMarkup.write(body);
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'no script of a page that is opened, pasted, dropped or inserted runs, and reading it '
    + 'takes time in proportion to its size',
  substitutions: [
    {
      why: 'contents set, appended or taken back from the source view are cleaned by the parser '
        + 'before the library reads them',
      find: String.raw`convertContentsForEditor:function(e){e=this._deleteDisallowedTags(this._prepareContents(this._parser.parseFromString(e,"text/html").body).innerHTML)`,
      replace: String.raw`convertContentsForEditor:function(e){e=this._deleteDisallowedTags(this._outsideContents(e))`,
    },
    {
      why: 'pasted, dropped and inserted markup the same way',
      find: String.raw`cleanHTML:function(e,t,n){e=this._deleteDisallowedTags(this._prepareContents(this._parser.parseFromString(e,"text/html").body).innerHTML)`,
      replace: METHODS + String.raw`cleanHTML:function(e,t,n){e=this._deleteDisallowedTags(this._outsideContents(e))`,
    },
    {
      why: 'markup inserted without the library\'s own cleaning is cleaned all the same',
      find: String.raw`insertHTML:function(e,t,n,i){if("string"==typeof e){t||(e=d.cleanHTML(e,null,null));`,
      replace: String.raw`insertHTML:function(e,t,n,i){if("string"==typeof e){e=t?d._outsideMarkup(e):d.cleanHTML(e,null,null);`,
    },
  ],
};
