// The fixture library tree as a picker shows it: the engine's library of built-in types under
// the pickers' sort and filter proxy, with a search text typed (fixture-library-tree.png).
#pragma once

class QString;
class TovikApp;

bool writeFixtureLibraryTreeImage(TovikApp& app, const QString& folder);
