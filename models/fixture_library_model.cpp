#include "models/fixture_library_model.h"

#include "models/fixture_tree_model_item.h"
#include "models/manufacturer_tree_model_item.h"
#include "models/sort_item.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture_model.h"

#include "zelkor_core/versioned_settings.h"

#include <QMimeData>

#include <algorithm>

namespace {

const QString favouritesKey = QStringLiteral("fixtures/favourites");
const QString oldFavouritesGroup = QStringLiteral("fixtures/FavouriteFixtures/");

} // namespace

const char* const FixtureLibraryModel::fixtureTypeKeyMimeType =
    "application/x-com-velorancontrols-fixturetypekey";

FixtureLibraryModel::FixtureLibraryModel(const FixtureLibrary& library, QObject* parent,
                                         VersionedSettings* settings)
    : TreeModel(parent), m_library(library),
      m_settings(settings ? settings : VersionedSettings::instance())
{
    qRegisterMetaType<SortItem>("SortItem");
    qRegisterMetaType<FixtureModelKey>("FixtureModelKey");
    qRegisterMetaType<ModelClass>("FixModelClass");
    loadFavourites();
}

void FixtureLibraryModel::rebuild()
{
    beginResetModel();
    TreeModelItem* root = rootItem();
    while (root->childCount() > 0)
        root->removeChild(root->child(root->childCount() - 1));
    m_manufacturers.clear();
    for (const auto& entry : m_library.entries()) {
        if (entry->records.empty())
            continue;
        const FixtureModel& model = entry->records.begin()->second.model;
        const std::uint16_t id =
            model.spec().modelClass == ModelClassOrlume ? 0 : model.spec().key.manuId();
        ManufacturerTreeModelItem*& manufacturer = m_manufacturers[id];
        if (!manufacturer) {
            manufacturer = new ManufacturerTreeModelItem(m_library, id, root);
            if (id == ManufacturerTreeModelItem::daliManufacturer) {
                manufacturer->setData(0, tr("Generic DALI"), Qt::DisplayRole);
                manufacturer->setData(0, true, AbstractFixtureLibraryTreeItem::DaliGroupRole);
            }
        }
        auto* item = new FixtureTreeModelItem(manufacturer);
        item->setFixtureModel(m_library, model);
    }
    endResetModel();
}

void FixtureLibraryModel::loadFavourites()
{
    m_favourites.clear();
    const QVariant stored = m_settings->value(favouritesKey);
    // Only texts are keys; numbers and other values are skipped.
    const auto append = [this](const QVariant& value) {
        FixtureModelKey key;
        if (value.type() == QVariant::String && key.fromString(value.toString()))
            m_favourites.push_back(key);
    };
    // A store may give back a list of one text as the bare text.
    if (stored.type() == QVariant::String) {
        append(stored);
        return;
    }
    if (stored.canConvert<QVariantList>()) {
        for (const QVariant& value : stored.toList())
            append(value);
        return;
    }
    for (int n = 1; n <= maximumFavourites; ++n) {
        const QVariant value = m_settings->value(oldFavouritesGroup + QString::number(n));
        if (value.isValid())
            append(value);
    }
    m_settings->removeGroup(oldFavouritesGroup, false);
}

void FixtureLibraryModel::addFavourite(const FixtureModelKey& key)
{
    if (m_favourites.size() >= std::size_t(maximumFavourites))
        m_favourites.erase(m_favourites.begin());
    m_favourites.push_back(key);
}

void FixtureLibraryModel::removeFavourite(const FixtureModelKey& key)
{
    const bool wholeManufacturer = !key.isComplete();
    m_favourites.erase(std::remove_if(m_favourites.begin(), m_favourites.end(),
                                      [&](const FixtureModelKey& listed) {
                                          return listed == key || (wholeManufacturer &&
                                                                   listed.manuId() == key.manuId());
                                      }),
                       m_favourites.end());
}

bool FixtureLibraryModel::isFavourite(const FixtureModelKey& key) const
{
    return std::find(m_favourites.begin(), m_favourites.end(), key) != m_favourites.end();
}

void FixtureLibraryModel::saveFavourites()
{
    QStringList texts;
    for (const FixtureModelKey& key : m_favourites)
        texts << key.toString();
    m_settings->setValue(favouritesKey, texts);
}

QModelIndex FixtureLibraryModel::indexForManufacturer(std::uint16_t id) const
{
    const auto found = m_manufacturers.find(id);
    if (found == m_manufacturers.end())
        return {};
    return createIndex(found->second->row(), 0, static_cast<TreeModelItem*>(found->second));
}

QModelIndex FixtureLibraryModel::indexForFixtureModel(const FixtureModelKey& key) const
{
    const auto found = m_manufacturers.find(key.manuId());
    if (found == m_manufacturers.end())
        return {};
    TreeModelItem* child = found->second->TreeModelItem::findChild(
        0, AbstractFixtureLibraryTreeItem::FixtureModelKeyRole, QVariant::fromValue(key));
    return child ? createIndex(child->row(), 0, child) : QModelIndex();
}

QVariant FixtureLibraryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == AbstractFixtureLibraryTreeItem::FavouriteRole) {
        const QVariant key =
            index.sibling(index.row(), 0).data(AbstractFixtureLibraryTreeItem::FixtureModelKeyRole);
        return key.canConvert<FixtureModelKey>() && isFavourite(key.value<FixtureModelKey>());
    }
    return TreeModel::data(index, role);
}

bool FixtureLibraryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && role == AbstractFixtureLibraryTreeItem::FavouriteRole) {
        const QVariant key =
            index.sibling(index.row(), 0).data(AbstractFixtureLibraryTreeItem::FixtureModelKeyRole);
        if (key.canConvert<FixtureModelKey>()) {
            if (value.toBool())
                addFavourite(key.value<FixtureModelKey>());
            else
                removeFavourite(key.value<FixtureModelKey>());
            return true;
        }
    }
    return QAbstractItemModel::setData(index, value, role);
}

QStringList FixtureLibraryModel::mimeTypes() const
{
    return {QString::fromLatin1(fixtureTypeKeyMimeType)};
}

QByteArray FixtureLibraryModel::keyPayload(const FixtureModelKey& key)
{
    QByteArray payload;
    for (const std::uint16_t field : {std::uint16_t(FixtureModelKey::staticTypeCode()),
                                      key.manuId(), key.modelId(), key.modeId()}) {
        payload.append(char(field >> 8));
        payload.append(char(field & 0xFF));
    }
    return payload;
}

QMimeData* FixtureLibraryModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.size() != 1)
        return nullptr;
    const QModelIndex& index = indexes.first();
    const FixtureModelKey key =
        index.model()
            ->data(index, AbstractFixtureLibraryTreeItem::FixtureModelKeyRole)
            .value<FixtureModelKey>();
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(fixtureTypeKeyMimeType), keyPayload(key));
    return data;
}
