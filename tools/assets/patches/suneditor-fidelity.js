// The page editor library loses parts of the pages it is given: it deletes
// every line break before reading markup (code loses its lines, words that
// only a line break separated run together), cuts everything between the
// first script or style element and the last one, moves or drops a list that
// stands before a table, ends a tag at a ">" inside a quoted attribute value,
// and reads "data-file-name" as a name. Each substitution below mends one of
// these where no option of the library reaches it.
'use strict';

// Called with the parsed body of every text the editor loads, pasted or
// inserted, before the library reads it as markup.
const PREPARE = String.raw`_prepareContents:function(body){
var gone=body.querySelectorAll("script,style,template,noscript"),comments=[],walker,node,i;
for(i=0;i<gone.length;i++)gone[i].remove();
if(!this._allowHTMLComments){walker=body.ownerDocument.createTreeWalker(body,NodeFilter.SHOW_COMMENT);
while(node=walker.nextNode())comments.push(node);
for(i=0;i<comments.length;i++)comments[i].remove();body.normalize()}
this._normaliseWhiteSpace(body);this._keepLeadingBreaks(body);
return body},
_keepLeadingBreaks:function(root){
var list=root.querySelectorAll("pre,textarea,listing"),i;
function keep(e){var first=e.firstChild;if(first&&3===first.nodeType&&"\n"===first.data.charAt(0))first.data="\n"+first.data}
if(/^(PRE|TEXTAREA|LISTING)$/.test(root.nodeName))keep(root);
for(i=0;i<list.length;i++)keep(list[i])},
_normaliseWhiteSpace:function(root){
var preformatted=/^(PRE|TEXTAREA|LISTING|XMP|PLAINTEXT)$/,
block=/^(ADDRESS|ARTICLE|ASIDE|BLOCKQUOTE|BODY|CAPTION|CENTER|DD|DETAILS|DIALOG|DIR|DIV|DL|DT|FIELDSET|FIGCAPTION|FIGURE|FOOTER|FORM|H[1-6]|HEADER|HGROUP|HR|LEGEND|LI|LISTING|MAIN|MENU|NAV|OL|P|PLAINTEXT|PRE|SECTION|SUMMARY|TABLE|TBODY|TD|TFOOT|TH|THEAD|TR|UL|XMP)$/,
unshown=/^(TABLE|THEAD|TBODY|TFOOT|TR|COLGROUP|SELECT|OPTGROUP|DATALIST|UL|OL|DL)$/,
blank=/^[ \t\n\r\f]*$/,
preStyle=/white-space\s*:\s*(pre|break-spaces)/i,
known=new Map(),texts=[],
walker=root.ownerDocument.createTreeWalker(root,NodeFilter.SHOW_TEXT),node,i;
while(node=walker.nextNode())texts.push(node);
function edge(sibling,parent){return sibling?sibling.nodeType===1&&block.test(sibling.nodeName):block.test(parent.nodeName)}
function preserved(element){
if(!element||element===root.parentElement)return false;
if(known.has(element))return known.get(element);
var result=preformatted.test(element.nodeName)||preStyle.test(element.getAttribute("style")||"")||preserved(element.parentElement);
known.set(element,result);return result}
for(i=0;i<texts.length;i++){node=texts[i];
if(preserved(node.parentElement))continue;
if(blank.test(node.data)&&(unshown.test(node.parentNode.nodeName)||edge(node.previousSibling,node.parentNode)||edge(node.nextSibling,node.parentNode))){node.remove();continue}
if(/[\n\r]/.test(node.data))node.data=node.data.replace(/[ \t\n\r\f]*[\n\r][ \t\n\r\f]*/g," ")}},
_breaksParagraph:function(e){return!!e&&1===e.nodeType&&/^(ADDRESS|ARTICLE|ASIDE|BLOCKQUOTE|CENTER|DD|DETAILS|DIALOG|DIR|DIV|DL|DT|FIELDSET|FIGCAPTION|FIGURE|FOOTER|FORM|H[1-6]|HEADER|HGROUP|HR|LI|LISTING|MAIN|MENU|NAV|OL|P|PLAINTEXT|PRE|SECTION|SUMMARY|TABLE|UL|XMP)$/.test(e.nodeName)},
_looseNode:function(e){return!r.isFormatElement(e)&&!r.isComponent(e)&&!r.isMedia(e)&&!this._breaksParagraph(e)},
_tidyForSave:function(root){
var indexed=root.querySelectorAll("[data-index]"),all=root.querySelectorAll("*"),empty=[],
link=this.context.link&&this.context.link._linkAnchor,anchors,copies,cells,cell,first,line,top,e,i;
for(i=0;i<indexed.length;i++)indexed[i].removeAttribute("data-index");
if(link&&r.hasClass(link,"on")){anchors=this.context.element.wysiwyg.getElementsByTagName("A");copies=root.getElementsByTagName("A");
i=Array.prototype.indexOf.call(anchors,link);if(i>=0&&anchors.length===copies.length)r.removeClass(copies[i],"on")}
for(i=0;i<all.length;i++){e=all[i];
if(0===e.childNodes.length&&!r.isTable(e)&&!r.isListCell(e)&&!r.isAnchor(e)&&(r.isFormatElement(e)||r.isRangeFormatElement(e)||r.isTextStyleElement(e))&&!r.getParentElement(e,r.isNotCheckingNode))empty.push(e)}
for(i=0;i<empty.length;i++)empty[i].remove();
cells=root.querySelectorAll("td,th");
for(i=0;i<cells.length;i++){cell=cells[i];first=cell.firstElementChild;
if(r.isFormatElement(first)||r.isRangeFormatElement(first)||r.isComponent(first))continue;
line=r.createElement("DIV");
if(0===cell.textContent.trim().length&&0===cell.children.length){cell.textContent="";line.appendChild(r.createElement("BR"))}
else while(cell.firstChild)line.appendChild(cell.firstChild);
cell.appendChild(line)}
this._normaliseWhiteSpace(root);
top=Array.prototype.slice.call(root.childNodes);line=null;
for(i=0;i<top.length;i++){e=top[i];
if(!this._looseNode(e)){line=null;continue}
if(!line){line=r.createElement(l.defaultTag);root.insertBefore(line,e)}
line.appendChild(e)}
this._keepLeadingBreaks(root)},
`.replace(/\n/g, '');

// A tag's attributes up to its ">": a quoted value may hold ">".
const ATTRIBUTES = String.raw`(?:[^>"]|"[^"]*")*`;

module.exports = {
  file: 'suneditor/dist/suneditor.min.js',
  why: 'opening and saving a page keeps every word, line of code and structure it had',
  substitutions: [
    {
      why: 'line breaks: kept inside pre, elsewhere a space as a browser shows them; scripts and '
        + 'style sheets taken out as elements, one by one, not as one stretch of text',
      find: String.raw`_deleteDisallowedTags:function(e){return e.replace(/\n/g,"").replace(/<(script|style)[\s\S]*>[\s\S]*<\/(script|style)>/gi,"")`,
      replace: String.raw`_deleteDisallowedTags:function(e){return e`,
    },
    {
      why: 'loaded content is prepared as elements before the library reads it as text',
      find: String.raw`convertContentsForEditor:function(e){e=this._deleteDisallowedTags(this._parser.parseFromString(e,"text/html").body.innerHTML).replace(/(<[a-zA-Z0-9\-]+)[^>]*(?=>)/g,`,
      replace: String.raw`convertContentsForEditor:function(e){e=this._deleteDisallowedTags(this._prepareContents(this._parser.parseFromString(e,"text/html").body).innerHTML).replace(/(<[a-zA-Z0-9\-]+)` + ATTRIBUTES + String.raw`(?=>)/g,`,
    },
    {
      why: 'pasted and inserted content is prepared the same way',
      find: String.raw`cleanHTML:function(e,t,n){e=this._deleteDisallowedTags(this._parser.parseFromString(e,"text/html").body.innerHTML).replace(/(<[a-zA-Z0-9\-]+)[^>]*(?=>)/g,`,
      replace: PREPARE + String.raw`cleanHTML:function(e,t,n){e=this._deleteDisallowedTags(this._prepareContents(this._parser.parseFromString(e,"text/html").body).innerHTML).replace(/(<[a-zA-Z0-9\-]+)` + ATTRIBUTES + String.raw`(?=>)/g,`,
    },
    {
      why: 'an id or name is read only as that attribute, not out of data-file-name or data-id, '
        + 'and an apostrophe inside its value does not end it',
      find: String.raw`t.match(/(?:(?:id|name)\s*=\s*(?:"|')[^"']*(?:"|'))/g)`,
      replace: String.raw`t.match(/(?<=\s)(?:id|name)\s*=\s*"[^"]*"/g)`,
    },
    {
      why: 'a style attribute holding an apostrophe (a quoted font name) is kept whole',
      find: String.raw`{const e=t.match(/style\s*=\s*(?:"|')[^"']*(?:"|')/);e&&(`,
      replace: String.raw`{const e=t.match(/(?<=\s)style\s*=\s*"[^"]*"/);e&&(`,
    },
    {
      why: 'kept attributes stay in the order the page wrote them (a kept style attribute of an '
        + 'image moved behind the others on every opening)',
      find: String.raw`if(i)for(let t=0,l=i.length;t<l;t++)e&&/^class="(?!(__se__|se-|katex))/.test(i[t])`,
      replace: String.raw`if(i){const _place=function(a){const at=t.indexOf(a);return at<0?1/0:at};i.sort(function(a,b){return _place(a)-_place(b)})}if(i)for(let t=0,l=i.length;t<l;t++)e&&/^class="(?!(__se__|se-|katex))/.test(i[t])`,
    },
    {
      why: 'loose text and inline markup between blocks go into a paragraph in their place; a '
        + 'list, table or section is never put into one (the list before a table moved or vanished)',
      find: String.raw`if(e=n[s],!r.isFormatElement(e)&&!r.isComponent(e)&&!r.isMedia(e)){if(t||(t=r.createElement(l.defaultTag)),t.appendChild(e),s--,n[s+1]&&!r.isFormatElement(n[s+1]))continue;`,
      replace: String.raw`if(e=n[s],this._looseNode(e)){if(t||(t=r.createElement(l.defaultTag)),t.appendChild(e),s--,n[s+1]&&this._looseNode(n[s+1]))continue;`,
    },
    {
      why: 'each time markup is written out to be read again, a pre whose text begins with a '
        + 'line break gets the extra line break that reading takes away',
      find: String.raw`_makeLine:function(e,t){const n=l.defaultTag;if(1===e.nodeType)return r._disallowedTags(e)`,
      replace: String.raw`_makeLine:function(e,t){const n=l.defaultTag;if(1===e.nodeType)return this._keepLeadingBreaks(e),r._disallowedTags(e)`,
    },
    {
      why: 'block elements that a paragraph cannot hold are not wrapped in one',
      find: String.raw`!t||r.isFormatElement(e)||r.isRangeFormatElement(e)||r.isComponent(e)||r.isMedia(e)||`,
      replace: String.raw`!t||r.isFormatElement(e)||r.isRangeFormatElement(e)||r.isComponent(e)||r.isMedia(e)||this._breaksParagraph(e)||`,
    },
    {
      why: 'white space was normalised on the elements, where pre is known; the text-wide '
        + 'collapse would take line breaks out of code',
      find: String.raw`(i=r.htmlRemoveWhiteSpace(i),this._tagConvertor(i))`,
      replace: String.raw`(i=i.trim(),this._tagConvertor(i))`,
    },
    {
      why: 'the same for pasted and inserted content',
      find: String.raw`return s=r.htmlRemoveWhiteSpace(s),s?`,
      replace: String.raw`return s=s.trim(),s?`,
    },
    {
      why: 'a tag that the editor does not keep is taken out whole, even with ">" in a value',
      find: String.raw`createTagsWhitelist:function(e){return new RegExp("<\\/?\\b(?!\\b"+(e||"").replace(/\|/g,"\\b|\\b")+"\\b)[^>]*>","gi")}`,
      replace: String.raw`createTagsWhitelist:function(e){return new RegExp("<\\/?\\b(?!\\b"+(e||"").replace(/\|/g,"\\b|\\b")+"\\b)(?:[^>\"]|\"[^\"]*\")*>","gi")}`,
    },
    {
      why: 'the same for tags that are refused by name',
      find: String.raw`createTagsBlacklist:function(e){return new RegExp("<\\/?\\b(?:\\b"+(e||"^").replace(/\|/g,"\\b|\\b")+"\\b)[^>]*>","gi")}`,
      replace: String.raw`createTagsBlacklist:function(e){return new RegExp("<\\/?\\b(?:\\b"+(e||"^").replace(/\|/g,"\\b|\\b")+"\\b)(?:[^>\"]|\"[^\"]*\")*>","gi")}`,
    },
    {
      why: 'saving: an opening tag ends at its own ">", not at one inside a quoted value '
        + '(which put a stray "> into the text); a pre whose text begins with a line break gets '
        + 'the extra line break that reading takes away, as a browser writes it',
      find: String.raw`p.outerHTML.match(i("<"+b+"[^>]*>","i"))[0]+m`,
      replace: String.raw`p.outerHTML.match(i("<"+b+"(?:[^>\"]|\"[^\"]*\")*>","i"))[0]+(m||(/^(PRE|TEXTAREA|LISTING)$/.test(p.nodeName)&&p.firstChild&&3===p.firstChild.nodeType&&"\n"===p.firstChild.data.charAt(0)?"\n":""))`,
    },
    {
      why: 'saving: a text of line breaks alone (between two lines of highlighted code) is kept; '
        + 'loading leaves such text only inside pre',
      find: String.raw`r._HTMLConvertor(/^\n+$/.test(p.data)?"":p.data)`,
      replace: String.raw`r._HTMLConvertor(p.data)`,
    },
    {
      why: 'saving writes what opening the file again keeps: no editor-internal image numbers '
        + '(renumbered on every opening, so their place changed), no mark of the link the caret '
        + 'stands in, no empty blocks that the image and table handling leave and the next '
        + 'opening removes, and text that an image split out of its paragraph in one again',
      find: String.raw`for(let e=0,t=s.length;e<t;e++)s[e].removeAttribute("contenteditable");if(l.fullPage&&!t)`,
      replace: String.raw`for(let e=0,t=s.length;e<t;e++)s[e].removeAttribute("contenteditable");if(this._tidyForSave(i),l.fullPage&&!t)`,
    },
    {
      why: 'source view: a line break element inside pre is not followed by another line break',
      find: String.raw`(/^PRE$/i.test(p.parentElement.nodeName)&&/^BR$/i.test(p.nodeName)?"":g)+p.outerHTML+m`,
      replace: String.raw`(/^PRE$/i.test(p.parentElement.nodeName)&&/^BR$/i.test(p.nodeName)?"":g)+p.outerHTML+(/^PRE$/i.test(p.parentElement.nodeName)&&/^BR$/i.test(p.nodeName)?"":m)`,
    },
  ],
};
