// Opening and saving a page cost time in proportion to the page, not to its
// square. The library's output stays byte for byte what the behaviour patches
// left; only the way it is built changes. Each find below is the code as the
// behaviour patches leave it, so the idea can be offered upstream even where
// the text differs from the published library's.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'speed',
  why: 'convertHTMLForCodeView (run by setContents through the history, and by getContents) and '
    + 'convertContentsForEditor (run by setContents) take time in the square of the page.',
  substitutions: [
    {
      why: 'convertHTMLForCodeView collected its result in one growing string and tested its end '
        + 'once per element, which flattens the whole string each time. The pieces go into an '
        + 'array, joined once, and whether the last non-empty piece ended with a line end is '
        + 'remembered instead of read back.',
      find: 'convertHTMLForCodeView:function(e,t){let n="";',
      replace: 'convertHTMLForCodeView:function(e,t){const n=[];let lineEnded=!1;'
        + 'const append=function(e){e.length&&(lineEnded="\\n"===e[e.length-1]),n.push(e)};',
    },
    {
      why: 'An element: its opening tag, its children (a pre\'s content, and that of an element '
        + 'that keeps its white space, as it stands), then its closing tag, indented when the '
        + 'result so far ends with a line end.',
      find: String.raw`n+=(f||(h?"":m))+v+p.outerHTML.match(i("<"+b+"(?:[^>\"]|\"[^\"]*\")*>","i"))[0]+(m||(/^(PRE|TEXTAREA|LISTING)$/.test(p.nodeName)&&p.firstChild&&3===p.firstChild.nodeType&&"\n"===p.firstChild.data.charAt(0)?"\n":"")),/^PRE$/i.test(p.nodeName)||d&&editorCore._writtenAsItStands(p,t)?n+=editorCore._writtenPre(p):(e(p,s+u),n+=/\n$/.test(n)?v:""),n+="</"+b+">"+(f||m||h||/^(TH|TD)$/i.test(p.nodeName)?d:"")`,
      replace: String.raw`append((f||(h?"":m))+v+p.outerHTML.match(i("<"+b+"(?:[^>\"]|\"[^\"]*\")*>","i"))[0]+(m||(/^(PRE|TEXTAREA|LISTING)$/.test(p.nodeName)&&p.firstChild&&3===p.firstChild.nodeType&&"\n"===p.firstChild.data.charAt(0)?"\n":""))),/^PRE$/i.test(p.nodeName)||d&&editorCore._writtenAsItStands(p,t)?append(editorCore._writtenPre(p)):(e(p,s+u),append(lineEnded?v:"")),append("</"+b+">"+(f||m||h||/^(TH|TD)$/i.test(p.nodeName)?d:""))`,
    },
    {
      why: 'An element without outerHTML.',
      find: 'n+=(new a.XMLSerializer).serializeToString(p)',
      replace: 'append((new a.XMLSerializer).serializeToString(p))',
    },
    {
      why: 'An element without children.',
      find: 'n+=(/^HR$/i.test(p.nodeName)?d:"")+(/^PRE$/i.test(p.parentElement.nodeName)'
        + '&&/^BR$/i.test(p.nodeName)?"":g)+p.outerHTML+m',
      replace: 'append((/^HR$/i.test(p.nodeName)?d:"")+(/^PRE$/i.test(p.parentElement.nodeName)'
        + '&&/^BR$/i.test(p.nodeName)?"":g)+p.outerHTML+m)',
    },
    {
      why: 'Text.',
      find: '(n+=editorCore._writtenText(p))',
      replace: 'append(editorCore._writtenText(p))',
    },
    {
      why: 'A comment.',
      find: 'n+="\\n\\x3c!-- "+p.textContent.trim()+" --\\x3e"+m',
      replace: 'append("\\n\\x3c!-- "+p.textContent.trim()+" --\\x3e"+m)',
    },
    {
      why: 'The pieces joined once.',
      find: '(s,""),n.trim()+d}',
      replace: '(s,""),n.join("").trim()+d}',
    },
    {
      why: 'convertContentsForEditor walked the live child list of the parsed contents while '
        + 'moving nodes out of it, which makes the engine walk the list again from its start for '
        + 'each node moved. It walks a copy taken before; the moved nodes are the same, in the '
        + 'same order.',
      find: 'const n=t.childNodes;let i="";',
      replace: 'const n=[].slice.call(t.childNodes);let i="";',
    },
    {
      why: 'With the copy, a moved node leaves no gap to step back over.',
      find: 't.appendChild(e),s--,n[s+1]&&',
      replace: 't.appendChild(e),n[s+1]&&',
    },
  ],
};
