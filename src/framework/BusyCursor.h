#pragma once

// While one lives, the pointer over every window of the program shows that
// it is at work and still takes clicks; nested ones show it once.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
