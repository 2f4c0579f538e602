// Our own page templates, style sheets and notices, copied as they are.
'use strict';

const fs = require('fs');

module.exports = function ownAssets(ctx) {
  if (fs.existsSync(ctx.source)) {
    // Templates (*.template.*) are filled by later steps.
    ctx.copyTree(ctx.source, '.', (name) => !name.endsWith('.md') && !name.includes('.template.'));
  }
};
