#include "models/fixture_selection_model.h"

#include "appengine/tovik_selection_manager.h"

#include "zelkor_core/app/archive_object_model.h"

namespace {

constexpr Archive::ArrayId fixtureArray = 2;
constexpr std::size_t fixtureIdWidth = 2000;

} // namespace

FixtureSelectionModel::FixtureSelectionModel(TovikSelectionManager& manager,
                                             QAbstractItemModel* model, QObject* parent)
    : TovikSelectionModelBridge(manager, model, fixtureArray, fixtureIdWidth,
                                ArchiveObjectModel::ObjectIdRole, parent)
{
}

QModelIndex FixtureSelectionModel::indexForObject(Archive::ArrayId, Archive::ObjectId objectId)
{
    return ArchiveObjectModel::indexForObjectId(model(), objectId);
}

void FixtureSelectionModel::selectObject(Archive::ObjectId objectId, int mode)
{
    manager().selectFixture(objectId, mode);
}

void FixtureSelectionModel::selectObjects(const bitvector& ids, int mode)
{
    manager().selectFixtures(ids, mode);
}
