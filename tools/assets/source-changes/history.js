// The undo history's steps (lib/history.js: the list of steps, and the
// step of typing that waits for a pause).
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'the list of steps the history hands out stays the one it keeps, and the step of typing '
    + 'that waits for a pause is taken at the person\'s pause, however long the page takes over '
    + 'the keys, and before Undo and Redo',
  changes: [
    {
      name: 'steps-cut-in-place',
      why: 'the history hands out its list of steps (history.stack), which the page editor reads '
        + 'for whether Undo and Redo can act; pushStack, after an undo, dropped the steps Redo '
        + 'could have given back by making a shorter copy, so the list handed out kept them and '
        + 'told of a redo with nothing to redo: the steps past the present one are cut from the '
        + 'list itself',
      file: 'lib/history.js',
      find: `            stack = stack.slice(0, stackIndex);`,
      replace: `            stack.splice(stackIndex);`,
    },
    {
      name: 'waiting-step',
      why: 'the history judged the pause that ends a step of typing by its own timer, started when '
        + 'it handled a key; on a large page the keys wait in line, those before and after a pause '
        + 'are handled one right after the other and one step held both: it keeps when the last '
        + 'key was pressed, and can take its waiting step at once',
      file: 'lib/history.js',
      find: `    let stack = [];
`,
      replace: `    let stack = [];
    // When the last key was pressed, by the engine's stamp on its event.
    let keyPressedAt = -Infinity;

    // Takes the step that waits for a pause in typing now.
    function takeWaitingStep () {
        if (!pushDelay) return;
        _w.clearTimeout(pushDelay);
        pushDelay = null;
        pushStack();
    }
`,
    },
    {
      name: 'undo-after-the-waiting-step',
      why: 'undo moved between the steps taken so far: soon after typing it did nothing, or went '
        + 'back past the text just typed; the waiting step is taken first',
      file: 'lib/history.js',
      function: 'undo',
      replace: `undo: function () {
    takeWaitingStep();
    if (stackIndex > 0) {
        stackIndex--;
        setContentsFromStack();
    }
}`,
    },
    {
      name: 'redo-after-the-waiting-step',
      why: 'and redo, which then finds nothing after it',
      file: 'lib/history.js',
      function: 'redo',
      replace: `redo: function () {
    takeWaitingStep();
    if (stack.length - 1 > stackIndex) {
        stackIndex++;
        setContentsFromStack();
    }
}`,
    },
    {
      name: 'key-pressed',
      why: 'history._keyPressed, which the editing area calls with each key\'s time before the key '
        + 'acts: a key pressed the history\'s delay or more after the last one ends the waiting '
        + 'step before it changes anything',
      file: 'lib/history.js',
      find: `        getCurrentIndex: function () {
            return stackIndex;
        },
`,
      replace: `        getCurrentIndex: function () {
            return stackIndex;
        },

        /**
         * @description Tells the history of a key pressed at "at" (the event's timeStamp), before the key acts.
         * A key pressed a pause after the last one takes the step waiting for that pause.
         * @private
         */
        _keyPressed: function (at) {
            if (at - keyPressedAt >= delayTime) takeWaitingStep();
            keyPressedAt = at;
        },
`,
    },
  ],
};
