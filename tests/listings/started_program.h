#pragma once

#include "app/startup_windows.h"
#include "listings/main_window.h"
#include "listings_fixture.h"
#include "support/fake_browser_launcher.h"

namespace vendelo::testing {

// The main window with the instances and runs that start-up creates behind its commands.
struct StartedProgram {
    StartedProgram() { windows.attach(main); main.show(); }
    ListingsWorld world;
    FakeBrowserLauncher launcher;
    Browser browser{world.state.appFolder, launcher, world.ui};
    StartupWindows windows{world.state, world.ui, browser};
    FRMmain main{world.state, world.ui, windows, browser};
    QStringList messages()
    {
        QStringList texts;
        for (const auto& m : world.ui.messages)
            texts << m.text;
        return texts;
    }
};

}  // namespace vendelo::testing
