#pragma once

class QString;
class TovikApp;

// Writes, before the application starts, an online index of a few types into the downloads
// folder and a malformed definition into the user's fixture folder, so that the helper's online
// page has a tree and its errors page rows.
bool prepareFixtureModelHelperFiles();

// Writes fixture-library-helper-selected.png, -generic.png, -search-online-lit.png (a search
// that finds nothing), -online.png (the online page with one type checked) and -errors.png in
// the dark theme, and the same names ending in -light.png in the light theme; false when a page
// was not reached or an image not written.
bool writeFixtureModelHelperImages(TovikApp& app, const QString& folder);
