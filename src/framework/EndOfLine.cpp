#include "framework/EndOfLine.h"

QString EndOfLine::Native()
{
    return QStringLiteral("\n");
}
