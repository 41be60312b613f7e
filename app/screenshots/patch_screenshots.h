// The Patch tab of the project that writePlanImages filled: patch-view.png, a DMX universe with
// the plan's fixtures patched (one across a row end) and two of them selected.
#pragma once

class QString;
class TovikApp;

bool writePatchImages(TovikApp& app, const QString& folder);
