// The link, picture, video and sound dialogs (plugins/dialog, and the link
// form of plugins/modules/_anchor.js): the addresses they read and write, and
// what they put on the elements they make.
'use strict';

// How the picture, video and sound dialogs each read the address typed into
// them (_onLinkPreview, one copy in each): as published, an address without
// "://" got a "/" before it.
const FROM_THE_ROOT = `(protocol && value.indexOf('://') === -1 && value.indexOf('#') !== 0) ? protocol + value : value.indexOf('://') === -1 ? '/' + value : value;`;
const AS_TYPED = `(protocol && value.indexOf('://') === -1 && value.indexOf('#') !== 0) ? protocol + value : value;`;
const TYPED_IN = [
  { dialog: 'picture', file: 'plugins/dialog/image.js' },
  { dialog: 'video', file: 'plugins/dialog/video.js' },
  { dialog: 'sound', file: 'plugins/dialog/audio.js' },
];

module.exports = {
  kind: 'behaviour',
  why: 'the dialogs keep an address as it was typed or written, and give the elements they make '
    + 'only what the person set; the link controller takes HTML links alone',
  changes: [
    ...TYPED_IN.map(({ dialog, file }) => ({
      name: `${dialog}-address-as-typed`,
      why: `the ${dialog} dialog's _onLinkPreview put "/" before an address without "://", so `
        + '"clips/movie.webm" became an address from the root of the site or disk: it keeps what was '
        + 'typed, as the link dialog does',
      file,
      find: FROM_THE_ROOT,
      replace: AS_TYPED,
    })),
    {
      name: 'typed-link-address-relative',
      why: 'setLinkPreview put the editor\'s own page (anchor.host) before a relative address '
        + 'typed into the link dialog: the address stays relative',
      file: 'plugins/modules/_anchor.js',
      find: `/^www\\./.test(value) ? 'http://' + value : this.context.anchor.host + (/^\\//.test(value) ? '' : '/') + value;`,
      replace: `/^www\\./.test(value) ? 'http://' + value : value;`,
    },
    {
      name: 'link-address-as-written',
      why: 'anchor.on read a link\'s href property, its address resolved against the editor\'s page, '
        + 'and kept from a link into another page only the part after "#": the link dialog shows '
        + 'and keeps the href attribute as written',
      file: 'plugins/modules/_anchor.js',
      find: `            const href = this.options.linkNoPrefix ? contextAnchor.linkAnchor.href.replace(contextAnchor.linkAnchor.origin + '/', '') : contextAnchor.linkAnchor.href;
            contextAnchor.linkValue = contextAnchor.preview.textContent = contextAnchor.urlInput.value = /\\#.+$/.test(href) ? href.substr(href.lastIndexOf('#')) : href;`,
      replace: `            const href = contextAnchor.linkAnchor.getAttribute('href') || '';
            contextAnchor.linkValue = contextAnchor.preview.textContent = contextAnchor.urlInput.value = href;`,
    },
    {
      name: 'picture-link-address-as-written',
      why: 'setCtx read the resolved href of the link around a picture: the picture dialog keeps '
        + 'the attribute as written',
      file: 'plugins/modules/_anchor.js',
      find: `        contextAnchor.linkValue = anchor.href;`,
      replace: `        contextAnchor.linkValue = anchor.getAttribute('href') || '';`,
    },
    {
      name: 'links-without-alt',
      why: 'updateAnchor gave every link an "alt" attribute holding its text, which links do not '
        + 'have: a link gets its address alone',
      file: 'plugins/modules/_anchor.js',
      find: `        // est url, alt
        anchor.href = url;
        anchor.setAttribute('alt', alt);`,
      replace: `        // url
        anchor.href = url;`,
    },
    {
      name: 'link-controller-html-links',
      why: 'link.active took a drawing\'s link for an HTML link, whose address its controller '
        + 'edits and a drawing\'s it cannot: it takes HTML links alone',
      file: 'plugins/dialog/link.js',
      find: `} else if (this.util.isAnchor(element) && element.getAttribute('data-image-link') === null) {`,
      replace: `} else if (this.util.isAnchor(element) && element.nodeName === 'A' && element.getAttribute('data-image-link') === null) {`,
    },
    {
      name: 'picture-address-as-written',
      why: 'image.openModify read the picture\'s resolved src property: the dialog keeps the '
        + 'attribute as written',
      file: 'plugins/dialog/image.js',
      find: `contextImage.imgUrlFile.value = contextImage._element.src;`,
      replace: `contextImage.imgUrlFile.value = contextImage._element.getAttribute('src') || '';`,
    },
    {
      name: 'picture-margin-as-set',
      why: 'image.setAlign gave a picture without an alignment a frame with "margin: 0", which only '
        + 'restates the editing area\'s rule for figures: it gets no margin of its own',
      file: 'plugins/dialog/image.js',
      find: `            cover.style.margin = '0';`,
      replace: `            cover.style.margin = '';`,
    },
    {
      name: 'video-address-as-written',
      why: 'video.openModify read the video\'s (or its source\'s) resolved src property: the dialog '
        + 'keeps the attribute as written',
      file: 'plugins/dialog/video.js',
      find: `contextVideo.videoUrlFile.value = (contextVideo._element.src || (contextVideo._element.querySelector('source') || '').src || '');`,
      replace: `contextVideo.videoUrlFile.value = (contextVideo._element.getAttribute('src') || (contextVideo._element.querySelector('source[src]') || contextVideo._element).getAttribute('src') || '');`,
    },
    {
      name: 'sound-address-as-written',
      why: 'audio.on read the sound\'s resolved src property: the dialog keeps the attribute as '
        + 'written',
      file: 'plugins/dialog/audio.js',
      find: `            this.context.dialog.updateModal = true;
            contextAudio._linkValue = contextAudio.preview.textContent = contextAudio.audioUrlFile.value = contextAudio._element.src;`,
      replace: `            this.context.dialog.updateModal = true;
            contextAudio._linkValue = contextAudio.preview.textContent = contextAudio.audioUrlFile.value = contextAudio._element.getAttribute('src') || '';`,
    },
    {
      name: 'picture-keeps-its-link',
      why: 'image.update_image frames a page\'s own picture anew from a copy of the picture alone, '
        + 'and marked the link around the old picture as the new frame\'s, though the frame does '
        + 'not hold it: the link went with the old picture the library then removes. A link the '
        + 'new frame does not hold goes into it around the picture',
      file: 'plugins/dialog/image.js',
      find: `            } else {
                contextImage._linkElement.setAttribute('data-image-link', 'image');
            }`,
      replace: `            } else if (cover.contains(contextImage._linkElement)) {
                contextImage._linkElement.setAttribute('data-image-link', 'image');
            } else {
                contextImage._linkElement = contextImage._linkElement.cloneNode(false);
                cover.insertBefore(this.plugins.image.onRender_link.call(this, imageEl, contextImage._linkElement), contextImage._caption);
            }`,
    },
  ],
};
