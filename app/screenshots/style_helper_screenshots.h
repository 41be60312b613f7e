// The developer widget gallery over the main window, in the dark and the light theme:
// style-helper-<page>.png and style-helper-<page>-light.png for its menu and its seven pages.
#pragma once

class QString;
class TovikApp;

bool writeStyleHelperImages(TovikApp& app, const QString& folder);
