#pragma once

class App;

// The program's start-up, in its fixed order: settings that must precede the
// application object, the application object with its version data and menu
// bar, then the main window, then the event loop.
class Startup
{
public:
    // The whole program; returns the exit code.
    static int Run(int &argc, char **argv);

    // Before the application object exists.
    static void EarlyStartup();
    // Creates and fills the application object.
    static App *NewAppInstance(int &argc, char **argv);
    // Once the application object is ready: the main window.
    static void LateStartup();
    static void MakeDefaultView();
};
