#pragma once

class QLineEdit;

// A one-line text field's answers to the Edit menu: its own undo, cut, copy,
// paste, delete and select-all, each offered when the field's own context
// menu offers it.
class LineEditEditActions
{
public:
    static void Register(QLineEdit *field);
};
