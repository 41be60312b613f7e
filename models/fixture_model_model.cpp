#include "models/fixture_model_model.h"

#include "model/fixture_model.h"

#include "archive/array_change_signal.h"
#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <list>

namespace {

QString fixtureModelName(unsigned id)
{
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(id);
    return model ? model->spec().name : QString();
}

} // namespace

FixtureModelModel::FixtureModelModel(QObject* parent) : ArchiveObjectModel(parent)
{
    qRegisterMetaType<FixtureModelKey>("FixtureModelKey");
}

void FixtureModelModel::reload()
{
    std::list<Row> rows;
    Archive::ObjectIterator<FixtureModel> models;
    while (models.next())
        rows.push_back(Row{models.id(), fixtureModelName(models.id()), ObjectSlot()});
    resetRows(rows, false);
}

void FixtureModelModel::clear()
{
    std::list<Row> none;
    resetRows(none, false);
}

void FixtureModelModel::onFixtureModelArrayChanged(const Archive::ArrayChangeSignal& change)
{
    applyArrayChange(change, &fixtureModelName, {});
}

QVariant FixtureModelModel::data(const QModelIndex& index, int role) const
{
    if (role != ModelKeyRole)
        return ArchiveObjectModel::data(index, role);
    const QVariant id = ArchiveObjectModel::data(index, ObjectIdRole);
    if (!id.isValid())
        return QVariant();
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(id.toUInt());
    return model ? QVariant::fromValue(model->spec().key) : QVariant();
}
