// The concerns the library's source is changed for, in the order their
// changes are made (see library-source.js and DEVELOPERS.md).
'use strict';

module.exports = ['source-view.js', 'caret-placeholders.js', 'reading-and-cleaning-markup.js', 'dialogs-and-addresses.js', 'history.js', 'caret-and-focus.js', 'editing-area.js', 'speed.js'];
