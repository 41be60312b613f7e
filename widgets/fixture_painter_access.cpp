#include "widgets/fixture_painter_access.h"

#include "appengine/tovik_app_engine.h"

FixturePainterAccess::FixturePainterAccess(QObject* parent) : QObject(parent) {}

FixturePainterAccess::~FixturePainterAccess() = default;

FixturePainterAccess* FixturePainterAccess::of(const TovikAppEngine& engine)
{
    return engine.serviceAs<FixturePainterAccess>(member);
}

void FixturePainterAccess::startDragFromPatch(Archive::ObjectId, QObject*) {}

void FixturePainterAccess::startDragFromBrowser(QObject*) {}

bool FixturePainterAccess::hasPolicy() const
{
    return currentModelKey().isValid();
}

bool FixturePainterAccess::hasLibraryFixtureType() const
{
    return false;
}

bool FixturePainterAccess::hasMovedFixtures() const
{
    return false;
}
