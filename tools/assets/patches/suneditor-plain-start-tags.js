// Every page read into the editor (opened, pasted, put back from the source
// view) has each of its start tags rewritten by _cleanTags, which runs a
// dozen patterns over the tag to pick out the attributes it keeps. Most
// start tags of a page carry no attribute at all: there every one of those
// patterns needs a blank before an attribute and finds none, so the tag
// comes back as it went in. The only tag it adds to is a picture's, which
// gets its size written in even without attributes; any other tag that is
// its name alone is now given back at once.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: '_cleanTags ran all its patterns over every start tag of a page, also over the many that '
    + 'carry no attribute and come back unchanged.',
  substitutions: [
    {
      why: 'A start tag that is its name alone, other than a picture\'s, is its own result.',
      find: '_cleanTags:function(e,t,n){if(/^<[a-z0-9]+\\:[a-z0-9]+/i.test(t))return t;',
      replace: '_cleanTags:function(e,t,n){if(t===n&&!/<img/i.test(n))return n;'
        + 'if(/^<[a-z0-9]+\\:[a-z0-9]+/i.test(t))return t;',
    },
  ],
};
