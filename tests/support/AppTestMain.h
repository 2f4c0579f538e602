#pragma once

#include "app/App.h"
#include "app/Startup.h"

#include <QtTest>

// A test main whose application object is the program's own App, made by
// the program's own start-up steps (version data, menu bar), for tests of
// windows and of anything that asks for App::Instance().
#define PAGELOOM_APP_TEST_MAIN(TestObject)                                                         \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        Startup::EarlyStartup();                                                                   \
        App *app = Startup::NewAppInstance(argc, argv);                                            \
        int result = 0;                                                                            \
        {                                                                                          \
            TestObject test;                                                                       \
            result = QTest::qExec(&test, argc, argv);                                              \
        }                                                                                          \
        delete app;                                                                                \
        return result;                                                                             \
    }
