#include "helpers/dali_discovery_type_mapping_model.h"

#include "helpers/dali_discovery_helper_engine.h"

#include "appengine/dali_ballast_model.h"
#include "widgets/theme_icons.h"

DaliBallastTypeMappingModel::DaliBallastTypeMappingModel(DaliDiscoveryHelperEngine* engine,
                                                         QObject* parent)
    : QIdentityProxyModel(parent), m_engine(engine)
{
    setSourceModel(engine->ballastModel());
    connect(engine, &DaliDiscoveryHelperEngine::assignedTypesChanged, this,
            &DaliBallastTypeMappingModel::onAssignedTypesChanged);
    updateIcons();
}

void DaliBallastTypeMappingModel::updateIcons()
{
    m_ballastIcon = createThemeIcon(u"fixtures", {{QIcon::Normal, QIcon::Off}});
    m_clashIcon = createThemeIcon(u"fixture_clash", {{QIcon::Normal, QIcon::Off}});
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

QVariant DaliBallastTypeMappingModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const QModelIndex source = mapToSource(index);
    const bool clash = source.data(DaliBallastModel::ClashRole).toBool();
    if (role == Qt::DisplayRole) {
        const uint address = source.data(DaliBallastModel::AddressRole).toUInt();
        return QStringLiteral("%1: %2")
            .arg(address + 1)
            .arg(clash ? tr("Clash") : m_engine->assignedTypeText(address));
    }
    if (role == Qt::DecorationRole)
        return clash ? m_clashIcon : m_ballastIcon;
    return QIdentityProxyModel::data(index, role);
}

Qt::ItemFlags DaliBallastTypeMappingModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    if (index.isValid() && mapToSource(index).data(DaliBallastModel::ClashRole).toBool())
        flags &= ~Qt::ItemFlags(Qt::ItemIsEnabled);
    return flags;
}

void DaliBallastTypeMappingModel::onAssignedTypesChanged()
{
    const int rows = rowCount();
    const int columns = columnCount();
    if (rows > 0 && columns > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
}
