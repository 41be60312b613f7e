#include "main_window_screenshot.h"

#include <QString>

#include <cstdio>

bool writeMainWindowImage(TovikAppEngine&, const QString& folder)
{
    std::printf("skipped %s/main-window.png (no main window yet)\n", qPrintable(folder));
    return true;
}
