// Ctrl+A changed the page: when it began or ended with a picture, select all
// added an empty line before or after it (which the saved page kept), as
// the selection was set from text to text. A page ending with an empty line
// after a line break was selected short of that line.
'use strict';

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  kind: 'behaviour',
  why: 'select all selects the page as it is, from before its first picture to after its last line',
  substitutions: [
    {
      why: 'a picture at either end is selected where it stands, and the selection ends after a final '
        + 'line break',
      find: 'if(r.isMedia(s)){const e=this.getFileComponent(s),t=r.createElement("BR"),n=r.createElement(l.defaultTag);'
        + 'n.appendChild(t),s=e?e.component:s,s.parentNode.insertBefore(n,s),s=t}if(r.isMedia(o)){const e=r.createElement("BR"),'
        + 't=r.createElement(l.defaultTag);t.appendChild(e),i.appendChild(t),o=e}this.setRange(s,0,o,o.textContent.length);',
      replace: '{const place=(e)=>{const t=r.isMedia(e)&&this.getFileComponent(e),n=t?t.component:e;'
        + 'return[n.parentNode,Array.prototype.indexOf.call(n.parentNode.childNodes,n)]};'
        + 'let so=0,eo=o.textContent.length;if(r.isMedia(s))[s,so]=place(s);'
        + 'if(r.isMedia(o)||r.isBreak(o))[o,eo]=place(o),eo+=1;this.setRange(s,so,o,eo);}',
    },
  ],
};
