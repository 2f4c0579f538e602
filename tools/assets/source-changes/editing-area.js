// The lines, lists, quotations, tables and components of the editing area
// and how they look.
'use strict';

module.exports = {
  kind: 'behaviour',
  why: 'a selection the engine deletes across lines or cells leaves each cell a line and the merged line '
    + 'only the styles its lines had',
  changes: [
    {
      name: 'edited-selection',
      why: 'what the listeners below call: the tables and the look of the lines at a selection\'s ends '
        + 'before the engine deletes it, and the cells and the line it leaves after',
      file: 'lib/core.js',
      object: 'core',
      merge: 'editing-area-edited-selection.js',
      adds: ['_noteEditedTables', '_lineEditedCells', '_noteMergedLines', '_fontColour', '_fontLook',
        '_unstyleMergedLine'],
    },
    {
      name: 'edited-selection-listeners',
      why: 'the editing area\'s listeners before and after the engine edits a selection',
      file: 'lib/core.js',
      object: 'event',
      merge: 'editing-area-edited-selection-events.js',
      adds: ['onLinesMerging_wysiwyg', 'onLinesMerged_wysiwyg'],
    },
    {
      name: 'editing-area-listeners',
      why: '_addEvent listened to nothing before the engine edits a selection: the engine leaves a cell it '
        + 'empties bare, where the library\'s cells hold a line, and writes the look of the rest of the last '
        + 'line into the merged line as styles and font elements of its own. It notes the tables and the look '
        + 'before such an edit (and before a cut, whose command fires no beforeinput) and mends both after '
        + 'it; and it listens to a drag, to hand out the selection as a copy does and to know a drag from '
        + 'the editing area itself. Our listeners are bound to the core object once for each _addEvent',
      file: 'lib/core.js',
      function: '_addEvent',
      replace: String.raw`_addEvent: function () {
    const eventWysiwyg = options.iframe ? core._ww : context.element.wysiwyg;

    /** toolbar event */
    context.element.toolbar.addEventListener('mousedown', event._buttonsEventHandler, false);
    context.element._menuTray.addEventListener('mousedown', event._buttonsEventHandler, false);
    context.element.toolbar.addEventListener('click', event.onClick_toolbar, false);
    /** editor area */
    // Listeners of ours, which reach the core object as this.
    event._coreBind = {
        beforeInput: event.onBeforeInput_wysiwyg.bind(core),
        linesMerging: event.onLinesMerging_wysiwyg.bind(core),
        linesMerged: event.onLinesMerged_wysiwyg.bind(core),
        dragOut: event.onDragOut_wysiwyg.bind(core),
        dragStart: event.onDragStart_wysiwyg.bind(core),
        dragEnd: event.onDragEnd_wysiwyg.bind(core)
    };
    eventWysiwyg.addEventListener('mousedown', event.onMouseDown_wysiwyg, false);
    eventWysiwyg.addEventListener('click', event.onClick_wysiwyg, false);
    // Before the engine edits a selection (typed over, Backspace, Delete), the tables and the look of
    // the lines at its ends are noted; after it, before the library reads the page, the cells it left
    // bare get their lines and the line it merged loses the styles the engine wrote into it.
    eventWysiwyg.addEventListener('beforeinput', event._coreBind.beforeInput, false);
    eventWysiwyg.addEventListener('beforeinput', event._coreBind.linesMerging, false);
    eventWysiwyg.addEventListener('input', event._coreBind.linesMerged, false);
    eventWysiwyg.addEventListener(util.isIE ? 'textinput' : 'input', event.onInput_wysiwyg, false);
    eventWysiwyg.addEventListener('keydown', event.onKeyDown_wysiwyg, false);
    eventWysiwyg.addEventListener('keyup', event.onKeyUp_wysiwyg, false);
    eventWysiwyg.addEventListener('paste', event.onPaste_wysiwyg, false);
    eventWysiwyg.addEventListener('copy', event.onCopy_wysiwyg, false);
    // A selection dragged out goes in the saved form, as a copy does.
    eventWysiwyg.addEventListener('dragstart', event._coreBind.dragOut, false);
    // A cut deletes with a command that fires no beforeinput: its selection is noted here.
    eventWysiwyg.addEventListener('cut', event._coreBind.beforeInput, false);
    eventWysiwyg.addEventListener('cut', event._coreBind.linesMerging, false);
    eventWysiwyg.addEventListener('cut', event.onCut_wysiwyg, false);
    eventWysiwyg.addEventListener('drop', event.onDrop_wysiwyg, false);
    // A drag that begins in the editing area is noted until it ends.
    eventWysiwyg.addEventListener('dragstart', event._coreBind.dragStart, false);
    eventWysiwyg.addEventListener('dragend', event._coreBind.dragEnd, false);
    eventWysiwyg.addEventListener('scroll', event.onScroll_wysiwyg, false);
    eventWysiwyg.addEventListener('focus', event.onFocus_wysiwyg, false);
    eventWysiwyg.addEventListener('blur', event.onBlur_wysiwyg, false);

    /** line breaker */
    event._lineBreakerBind = { a: event._onLineBreak.bind(''), t: event._onLineBreak.bind('t'), b: event._onLineBreak.bind('b') };
    eventWysiwyg.addEventListener('mousemove', event.onMouseMove_wysiwyg, false);
    core._lineBreakerButton.addEventListener('mousedown', event._onMouseDown_lineBreak, false);
    core._lineBreakerButton.addEventListener('click', event._lineBreakerBind.a, false);
    context.element.lineBreaker_t.addEventListener('mousedown', event._lineBreakerBind.t, false);
    context.element.lineBreaker_b.addEventListener('mousedown', event._lineBreakerBind.b, false);

    /** Events are registered only when there is a table plugin.  */
    if (core.plugins.table) {
        eventWysiwyg.addEventListener('touchstart', event.onMouseDown_wysiwyg, {passive: true, useCapture: false});
    }
    
    /** code view area auto line */
    if (options.height === 'auto' && !options.codeMirrorEditor) {
        context.element.code.addEventListener('keydown', event._codeViewAutoHeight, false);
        context.element.code.addEventListener('keyup', event._codeViewAutoHeight, false);
        context.element.code.addEventListener('paste', event._codeViewAutoHeight, false);
    }

    /** resizingBar */
    if (context.element.resizingBar) {
        if (/\d+/.test(options.height) && options.resizeEnable) {
            context.element.resizingBar.addEventListener('mousedown', event.onMouseDown_resizingBar, false);
        } else {
            util.addClass(context.element.resizingBar, 'se-resizing-none');
        }
    }
    
    /** window event */
    event._setResponsiveToolbar();
    _w.removeEventListener('resize', event.onResize_window);
    _w.removeEventListener('scroll', event.onScroll_window);

    _w.addEventListener('resize', event.onResize_window, false);
    if (options.stickyToolbar > -1) {
        _w.addEventListener('scroll', event.onScroll_window, false);
    }
}`,
    },
    {
      name: 'editing-area-listeners-removed',
      why: 'and _removeEvent takes them off, as it takes off the library\'s',
      file: 'lib/core.js',
      find: String.raw`            eventWysiwyg.removeEventListener('scroll', event.onScroll_wysiwyg);
`,
      replace: String.raw`            eventWysiwyg.removeEventListener('scroll', event.onScroll_wysiwyg);
            eventWysiwyg.removeEventListener('beforeinput', event._coreBind.beforeInput);
            eventWysiwyg.removeEventListener('beforeinput', event._coreBind.linesMerging);
            eventWysiwyg.removeEventListener('input', event._coreBind.linesMerged);
            eventWysiwyg.removeEventListener('dragstart', event._coreBind.dragOut);
            eventWysiwyg.removeEventListener('cut', event._coreBind.beforeInput);
            eventWysiwyg.removeEventListener('cut', event._coreBind.linesMerging);
            eventWysiwyg.removeEventListener('dragstart', event._coreBind.dragStart);
            eventWysiwyg.removeEventListener('dragend', event._coreBind.dragEnd);
            event._coreBind = null;
`,
    },
  ],
};
