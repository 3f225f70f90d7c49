/*
 * Sets up the application at start-up, clears leftovers of ended runs and serves the About menu
 * item. InitApp appends the product names and codes to the shared Globals arrays, the enabling
 * hook keeps the About item active, and its action opens a modal panel showing the version.
 */
#include "app/App.h"

#include "app/AboutPanel.h"
#include "app/MenuBar1.h"
#include "common/Globals.h"
#include "transfer/LeftoverScratch.h"

void App::Event_Open() {
    InitApp();
    ClearScratchOfEndedRuns();
}

void App::Event_EnableMenuItems() {
    if (auto about = MenuBar1::Instance()->FindItem("AppleAbout"))
        about->SetEnabled(true);
}

bool App::_AppleAbout_Action() {
    ShowAboutPanel();
    return true;
}

void App::InitApp() {
    using namespace Globals;
    gBeep = true;

    // Names and application codes are appended in matching order, so row i of each array is one
    // product; CatalogueRow relies on this, for example kTessaro = 3 is "Tessaro".
    for (const char* name : {"Solvane", "Swapdeck", "SolvaCard", "Tessaro", "Kelmo", "KelmoDX",
                             "Reelmint", "Norvik", "Pelloq", "Brisko", "Lutemo", "Dorvan"})
        gAppName.push_back(name);

    for (const char* code :
         {"APPLqWt1", "APPLqWt2", "APPLqWt3", "APPLqWt4", "APPLqWt5", "APPLqWt6", "APPLqWtf",
          "APPLqWtj", "APPLqWtk", "APPLqWtm", "APPLqWtq", "APPLqWtr"})
        gAppTypeCre.push_back(code);

    for (const char* code : {"Tbx3qWt1", "Tcx3qWt1", "TpxlqWt4", "TkmoqWt5"})
        gDocTypeCre.push_back(code);
}

void App::ShowAboutPanel() {
    auto panel = Window::New<AboutPanel>();
    panel->StaticText1->SetText("Ver. 1.0b2");
    panel->ShowModal();
    // ShowModal returns once the panel is dismissed, and the panel is then closed.
    panel->Close();
}
