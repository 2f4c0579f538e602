// Mode names the editor offers whose module carries another name in this
// release of the library.
(function () {
  var aliases = { apacheconf: 'apache_conf', plaintext: 'plain_text', host: 'text' };
  Object.keys(aliases).forEach(function (name) {
    var target = 'ace/mode/' + aliases[name];
    ace.define('ace/mode/' + name, ['require', 'exports', 'module', target],
      function (require, exports, module) { module.exports = require(target); });
  });
})()
