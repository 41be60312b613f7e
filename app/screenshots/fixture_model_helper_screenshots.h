#pragma once

class QString;
class TovikApp;

// Writes fixture-library-helper-selected.png, -generic.png and -search-online-lit.png (a search
// that finds nothing), and -errors.png while the library has load errors; false when a page was
// not reached or an image not written.
bool writeFixtureModelHelperImages(TovikApp& app, const QString& folder);
