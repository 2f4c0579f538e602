/*
 * Entry point: Startup::Run does all the work and returns the exit code.
 */
#include "app/Startup.h"

int main(int argc, char **argv)
{
    return Startup::Run(argc, argv);
}
