#pragma once

#include <QString>

// The platform's native line end: what the program writes between lines of
// documents, messages and page skeletons.
class EndOfLine
{
public:
    static QString Native();
};
