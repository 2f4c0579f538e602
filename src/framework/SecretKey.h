#pragma once

#include <QString>

// Keys that name what the program hands to its pages by address: 128 bits
// from the system's random source, so no page can guess another's.
class SecretKey
{
public:
    // Thirty-two hexadecimal digits.
    static QString New();
};
