// The Patch tab of the project that writePlanImages filled: patch-view.png, a DMX universe with
// the plan's fixtures patched (one across a row end) and two of them selected; patch-painting.png,
// a run of new fixtures ghosted over patched ones; patch-page.png, the page with universes of two
// owners in its list and a ghost after the patch.
#pragma once

class QString;
class TovikApp;

bool writePatchImages(TovikApp& app, const QString& folder);
