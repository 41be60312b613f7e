// What the fixture library asks of the tree model built over it: to rebuild itself after the
// store changed, to keep and save the user's favourite types, and to hand pickers the item model
// itself. The tree model lives above
// this layer; the application engine installs a factory that makes it (see
// `FixtureLibrary::setLibraryModelFactory`).
#pragma once

class FixtureModelKey;
class QAbstractItemModel;

class FixtureLibraryModelInterface
{
public:
    virtual ~FixtureLibraryModelInterface();

    virtual void rebuild() = 0;
    virtual void saveFavourites() = 0;
    virtual void addFavourite(const FixtureModelKey& key) = 0;
    virtual void removeFavourite(const FixtureModelKey& key) = 0;
    virtual bool isFavourite(const FixtureModelKey& key) const = 0;
    // The tree of manufacturers and their types that pickers put their proxies over.
    virtual QAbstractItemModel* itemModel() = 0;
};
