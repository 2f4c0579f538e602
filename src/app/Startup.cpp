#include "app/Startup.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "framework/Appearance.h"
#include "framework/PagePictureScheme.h"
#include "framework/SystemSignals.h"
#include "framework/TemporaryFolders.h"
#include "webhost/PageAssetScheme.h"
#include "webhost/PageTextScheme.h"
#include "windows/Window_Main.h"

#include <QCoreApplication>

void Startup::EarlyStartup()
{
    // The embedded web views share one graphics context with the widgets;
    // this must be said before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The editor pages load their libraries from memory under our own
    // scheme, and long texts of the host under another.
    PageAssetScheme::Register();
    PageTextScheme::Register();
    // The pictures beside an opened page under a third, within bounds.
    PagePictureScheme::Register();
}

App *Startup::NewAppInstance(int &argc, char **argv)
{
    auto *app = new App(argc, argv);
    // Dark-mode support: the application's widgets follow the appearance.
    Appearance::Instance().FollowInApplicationPalette();
    app->MajorVersion = 1;
    app->MinorVersion = 0;
    app->BugVersion = 0;
    app->NonReleaseVersion = 0;
    app->StageCode = 2;
    app->ShortVersion = QStringLiteral("1.0.0 (Beta 2)");
    app->LongVersion = QString();
    app->PackageInfo = QString();
    app->SetMenuBar(MainMenuBar::Instance());
    QObject::connect(&SystemSignals::Instance(), &SystemSignals::terminationRequested, app,
                     &App::TerminationRequested);
    return app;
}

void Startup::LateStartup()
{
    MakeDefaultView();
}

void Startup::MakeDefaultView()
{
    Window_Main::Instance();
}

int Startup::Run(int &argc, char **argv)
{
    EarlyStartup();
    App *app = NewAppInstance(argc, argv);
    // What a killed run left behind goes; then the system's requests to end
    // close the window like its close button.
    TemporaryFolders::RemoveStale();
    SystemSignals::Instance().Install();
    LateStartup();
    app->Opening();
    const int code = app->exec();
    delete Window_Main::Existing();
    delete app;
    return code;
}
