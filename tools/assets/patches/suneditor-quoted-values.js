// An attribute value may hold "<" and ">": a constructor's anchor is
// id="<init>(int)". The library takes the tags it does not keep out of
// markup text with one search over the whole text, which found "<init>"
// inside the value and cut it, so the id became "(int)" and links to it
// broke. Markup text is read one whole tag at a time instead, quoted values
// and all, and only whole tags are taken out.
'use strict';

/* eslint-disable no-undef */
// Methods added to the library's core object (see suneditor-fidelity.js).
const ADDED_METHODS = {
  // The tags that neither the editor's list of kept tags lets through nor
  // its list of refused tags, each tested from its own "<".
  _dropRefusedTags(html) {
    const kept = new RegExp(this.editorTagsWhitelistRegExp.source, 'iy');
    const refused = new RegExp(this.editorTagsBlacklistRegExp.source, 'iy');
    const drops = (pattern, tag) => {
      pattern.lastIndex = 0;
      return pattern.test(tag);
    };
    return html.replace(/<\/?[a-zA-Z][^\s/>]*(?:[^>"]|"[^"]*")*>/g,
      (tag) => (drops(kept, tag) || drops(refused, tag) ? '' : tag));
  },
};
/* eslint-enable no-undef */

const METHODS = Object.values(ADDED_METHODS).map((method) => `${method},`).join('');

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'attribute values holding "<" or ">" are kept whole',
  substitutions: [
    {
      why: 'tags the editor does not keep are taken out whole, never from inside a value',
      find: String.raw`_deleteDisallowedTags:function(e){return e.replace(/<[a-z0-9]+\:[a-z0-9]+[^>^\/]*>[^>]*<\/[a-z0-9]+\:[a-z0-9]+>/gi,"").replace(this.editorTagsWhitelistRegExp,"").replace(this.editorTagsBlacklistRegExp,"")}`,
      replace: `${METHODS}` + String.raw`_deleteDisallowedTags:function(e){return this._dropRefusedTags(e.replace(/<[a-z0-9]+\:[a-z0-9]+[^>^\/]*>[^>]*<\/[a-z0-9]+\:[a-z0-9]+>/gi,""))}`,
    },
  ],
};
