// Two mends of the library's search, which the search box and the host's
// find and replace both go through.
(function () {
  var Search = ace.require('ace/search').Search;
  var lang = ace.require('ace/lib/lang');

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
  // Word characters are those of "\w" in every script, beyond the Basic
  // Multilingual Plane too: letters, marks, digits and connectors.
  var word = '[\\p{L}\\p{M}\\p{N}\\p{Pc}]';
  var startsWithWord = new RegExp('^' + word, 'u');
  var endsWithWord = new RegExp(word + '$', 'u');
  var boundary = '(?:(?<=' + word + ')(?!' + word + ')|(?<!' + word + ')(?=' + word + '))';

  // The library's assembly of the expression, with the flag that lets
  // the classes above read whole characters; false when it does not parse.
  function wholeWordExpression(search, options, disableFakeMultiline) {
    var needle = options.needle;
    // Where the library puts a boundary: always for a pattern, for a text
    // only at an end that is a word character.
    var edge = function (end) { return options.regExp || end.test(needle) ? boundary : ''; };
    var pattern = edge(startsWithWord) + (options.regExp ? needle : lang.escapeRegExp(needle))
      + edge(endsWithWord);
    var flags = (options.caseSensitive ? 'gm' : 'gmi') + 'u';
    var multiLine = !disableFakeMultiline && /[\n\r]/.test(pattern);
    try {
      return {
        re: multiLine ? search.$assembleMultilineRegExp(pattern, flags) : new RegExp(pattern, flags),
        multiLine: multiLine
      };
    } catch (e) {
      return { re: false, multiLine: multiLine };
    }
  }

  var assemble = Search.prototype.$assembleRegExp;
  Search.prototype.$assembleRegExp = function (options, disableFakeMultiline) {
    var needle = options.needle;
    if (!options.wholeWord || !needle || typeof needle !== 'string') {
      return assemble.call(this, options, disableFakeMultiline);
    }
    // Built once per search: Replace All assembles again for each match.
    var built = this.$wholeWord;
    if (!built || built.needle !== needle || built.regExp !== !!options.regExp
        || built.caseSensitive !== !!options.caseSensitive
        || built.disableFakeMultiline !== !!disableFakeMultiline) {
      built = this.$wholeWord = wholeWordExpression(this, options, disableFakeMultiline);
      built.needle = needle;
      built.regExp = !!options.regExp;
      built.caseSensitive = !!options.caseSensitive;
      built.disableFakeMultiline = !!disableFakeMultiline;
    }
    // A pattern that reads only without the flag keeps the library's own
    // boundary.
    if (!built.re && options.regExp) {
      return assemble.call(this, options, disableFakeMultiline);
    }
    // Each caller starts where a new expression would.
    [].concat(built.re || []).forEach(function (re) { re.lastIndex = 0; });
    options.$isMultiLine = built.multiLine;
    return options.re = built.re;
  };
})()
