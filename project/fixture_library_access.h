// The fixture library as the project documents and operations see it: model lookup, the
// library's function table, manufacturer names and, for a key, where the library's copy comes
// from and the file it was read from. The fixture library implements it; the application
// installs that implementation at start.
#pragma once

#include "model/fixture_model_key.h"

#include <QString>

#include <cstdint>

class FixtureModel;
class FunctionList;

class FixtureLibraryAccess
{
public:
    virtual ~FixtureLibraryAccess();

    // The model every lookup of the key answers; null when the library has none.
    virtual const FixtureModel* findFixtureModel(const FixtureModelKey& key) const = 0;
    // The library's functions; a function's number is its position.
    virtual const FunctionList& functions() const = 0;
    virtual QString manufacturerName(std::uint16_t manufacturerId) const = 0;
    // The lowest source other than the project's own copy (3 for the user's own definition
    // files); -1 when the key is not in the library.
    virtual int installedSource(const FixtureModelKey& key) const = 0;
    // The file of the first copy read from a file; empty when there is none.
    virtual QString fixtureFilePath(const FixtureModelKey& key) const = 0;

    // The installed library, null until the application installs one.
    static FixtureLibraryAccess* instance();
    static void setInstance(FixtureLibraryAccess* access);
};
