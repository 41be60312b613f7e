// What the fixture library asks of the tree model built over it: to rebuild itself after the
// store changed and to save its favourites before a project closes. The tree model lives above
// this layer; the application engine installs a factory that makes it (see
// `FixtureLibrary::setLibraryModelFactory`).
#pragma once

class FixtureLibraryModelInterface
{
public:
    virtual ~FixtureLibraryModelInterface();

    virtual void rebuild() = 0;
    virtual void saveFavourites() = 0;
};
