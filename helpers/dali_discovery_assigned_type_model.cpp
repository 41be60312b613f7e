#include "helpers/dali_discovery_assigned_type_model.h"

#include "helpers/dali_discovery_helper_engine.h"

#include "model/fixture_model_key.h"

namespace {

bool completeKey(const QModelIndex& index, FixtureModelKey* key)
{
    const QVariant value = index.data(AssignedDaliBallastTypeModel::fixtureModelKeyRole);
    if (!value.canConvert<FixtureModelKey>())
        return false;
    *key = value.value<FixtureModelKey>();
    return key->isComplete();
}

} // namespace

AssignedDaliBallastTypeModel::AssignedDaliBallastTypeModel(DaliDiscoveryHelperEngine* engine,
                                                           QAbstractItemModel* source,
                                                           QObject* parent)
    : QIdentityProxyModel(parent), m_engine(engine)
{
    setSourceModel(source);
    connect(engine, &DaliDiscoveryHelperEngine::selectionChanged, this,
            &AssignedDaliBallastTypeModel::onSelectionChanged);
}

QVariant AssignedDaliBallastTypeModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::CheckStateRole && index.isValid()) {
        FixtureModelKey key;
        if (completeKey(index, &key))
            return m_engine->selectionCheckState(key);
        return QVariant();
    }
    return QIdentityProxyModel::data(index, role);
}

bool AssignedDaliBallastTypeModel::setData(const QModelIndex& index, const QVariant& value,
                                           int role)
{
    FixtureModelKey key;
    if (role == Qt::CheckStateRole && index.isValid() && completeKey(index, &key)) {
        m_engine->assignTypeToSelection(key);
        const int rows = rowCount();
        if (rows > 0)
            emit dataChanged(this->index(0, 0), this->index(rows - 1, columnCount() - 1),
                             {Qt::CheckStateRole});
        onSelectionChanged();
        return true;
    }
    return QIdentityProxyModel::setData(index, value, role);
}

Qt::ItemFlags AssignedDaliBallastTypeModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    FixtureModelKey key;
    if (index.isValid() && completeKey(index, &key))
        flags |= Qt::ItemIsUserCheckable;
    else
        flags &= ~Qt::ItemFlags(Qt::ItemIsUserCheckable);
    return flags;
}

void AssignedDaliBallastTypeModel::onSelectionChanged()
{
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex parent = index(row, 0);
        const int children = rowCount(parent);
        if (children > 0)
            emit dataChanged(index(0, 0, parent), index(children - 1, 0, parent));
    }
}
