// Definition lists were no structure the library knew: a term or a
// description was no line to it, so the caret in one stood in no line at
// all. Any key there (Shift and Escape too) made the library wrap that
// "loose" text into a paragraph with the browser's format command, which
// turned the term into a paragraph and put the caret at the start of the
// page. The same list inside a division worked only because the division
// was the line. Terms and descriptions are lines, and their list holds
// them, as a quotation holds its paragraphs. Their list holds nothing else:
// a format, a list or a quotation made of the selected lines leaves them
// as they are, or a paragraph or a list would stand in a definition list.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'a definition list\'s terms and descriptions are lines of a list that holds them',
  substitutions: [
    {
      why: 'terms and descriptions are lines',
      find: String.raw`isFormatElement:function(e){return e&&1===e.nodeType&&(/^(P|DIV|H[1-6]|PRE|LI|TH|TD|DETAILS)$/i`,
      replace: String.raw`isFormatElement:function(e){return e&&1===e.nodeType&&(/^(P|DIV|H[1-6]|PRE|LI|DT|DD|TH|TD|DETAILS)$/i`,
    },
    {
      why: 'and the definition list holds them',
      find: String.raw`|TABLE|THEAD|TBODY|TR|TH|TD|DETAILS)$/i.test(e.nodeName)||this.hasClass(e,"(\\s|^)__se__format__range_.+(\\s|$)")`,
      replace: String.raw`|DL|TABLE|THEAD|TBODY|TR|TH|TD|DETAILS)$/i.test(e.nodeName)||this.hasClass(e,"(\\s|^)__se__format__range_.+(\\s|$)")`,
    },
    {
      why: 'commands that change the kind of the selected lines leave terms and descriptions as they are',
      find: 'return this.isFormatElement(e)&&(!t||t===n)||this.isComponent(e)&&!this.getFormatElement(e)}.bind(r));',
      replace: 'return this.isFormatElement(e)&&!/^D[TD]$/i.test(e.nodeName)&&(!t||t===n)'
        + '||this.isComponent(e)&&!this.getFormatElement(e)}.bind(r));',
    },
  ],
};
