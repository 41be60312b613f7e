#include "browser_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "browser/browser.h"

#include "widgets/tovik_gui.h"

#include <QAction>
#include <QCoreApplication>

#include <cstdio>

bool writeBrowserImages(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    auto* browser = window ? dynamic_cast<Browser*>(window->browser()) : nullptr;
    if (!browser || !app.isProjectOpen()) {
        std::fprintf(stderr, "the main window shows no project browser for browser-*.png\n");
        return false;
    }
    browser->setVisible(true);
    const std::pair<Browser::Tile, const char*> images[] = {
        {Browser::FixturesTile, "/browser-fixtures.png"},
        {Browser::SpacesTile, "/browser-spaces.png"}};
    bool ok = true;
    for (const auto& [tile, name] : images) {
        browser->tileAction(tile)->trigger();
        QCoreApplication::processEvents();
        ok = writeWindowImage(*window, folder + QString::fromLatin1(name)) && ok;
    }
    browser->showFixturesTile();
    return ok;
}
