// Two mends of the library's search, which the search box and the host's
// find and replace both go through.
(function () {
  var Search = ace.require('ace/search').Search;
  var lang = ace.require('ace/lib/lang');
  var letters = ace.require('ace/unicode').packages;

  // A plain-text search replaces with the text as given. The library hands
  // the replacement to String.replace, which would read "$$", "$&" or "$'"
  // in it as patterns; style sheets use "$" for their own variables.
  var replace = Search.prototype.replace;
  Search.prototype.replace = function (input, replacement) {
    if (this.$options.regExp || typeof replacement !== 'string') {
      return replace.call(this, input, replacement);
    }
    var asGiven = function () { return replacement; };
    var result = replace.call(this, input, asGiven);
    // A search across lines hands the replacement back untouched.
    return result === asGiven ? replacement : result;
  };

  // A whole word ends where the word characters of any script end: the
  // library's boundary knows only ASCII ones, so "caf" matched in "café".
  // Word characters are those of "\w" in every script: letters, combining
  // marks, digits and connectors.
  var word = '[' + letters.L + letters.Mn + letters.Mc + letters.Nd + letters.Pc + ']';
  var isWordCharacter = new RegExp('^' + word + '$');
  var boundary = '(?:(?<=' + word + ')(?!' + word + ')|(?<!' + word + ')(?=' + word + '))';
  var assemble = Search.prototype.$assembleRegExp;
  Search.prototype.$assembleRegExp = function (options, disableFakeMultiline) {
    var needle = options.needle;
    if (!options.wholeWord || !needle || typeof needle !== 'string') {
      return assemble.call(this, options, disableFakeMultiline);
    }
    // Where the library puts a boundary: always for a pattern, for a text
    // only at an end that is a word character.
    var edge = function (c) { return options.regExp || isWordCharacter.test(c) ? boundary : ''; };
    var pattern = edge(needle[0]) + (options.regExp ? needle : lang.escapeRegExp(needle))
      + edge(needle[needle.length - 1]);
    // The library builds the expression (case, lines) from the pattern;
    // its callers read the result from the options they passed.
    var own = Object.assign({}, options, { needle: pattern, regExp: true, wholeWord: false });
    var re = assemble.call(this, own, disableFakeMultiline);
    options.$isMultiLine = own.$isMultiLine;
    return options.re = re;
  };
})()
