// Our own page templates, style sheets and notices, copied as they are.
'use strict';

module.exports = function ownAssets(ctx) {
  ctx.copyTree(ctx.source, '.');
};
