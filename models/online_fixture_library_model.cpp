#include "models/online_fixture_library_model.h"

#include "models/manufacturer_tree_model_item.h"
#include "models/online_library_tree_model_item.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/online_fixture_library.h"

#include "model/fixture_model.h"

#include <QSqlQuery>
#include <QVariant>

#include <iterator>

namespace {

using Item = AbstractFixtureLibraryTreeItem;

int checkStateOf(const TreeModelItem* item)
{
    return item->data(0, Qt::CheckStateRole).toInt();
}

// A name the index gives must be one plain path component to become part of a download path.
bool isPlainComponent(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The index names classes by their keyword; a number is taken as it is.
int classOf(const QVariant& value)
{
    static const char* const keywords[] = {"unknown", "conventional", "accessory", "controller",
                                           "led",     "spot",         "wash",      "mirror",
                                           "media",   "dali",         "fountain",  "orlume"};
    bool number = false;
    const int asNumber = value.toInt(&number);
    if (number)
        return asNumber;
    const QString text = value.toString().trimmed().toLower();
    for (int n = 0; n < int(std::size(keywords)); ++n)
        if (text == QLatin1String(keywords[n]))
            return n;
    return 0;
}

QString folderNameOf(const TreeModelItem* manufacturer)
{
    return manufacturer->data(0, Qt::DisplayRole)
        .toString()
        .toLower()
        .replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

OnlineFixtureLibraryModel::OnlineFixtureLibraryModel(const FixtureLibrary& library,
                                                     OnlineFixtureLibrary& online, QObject* parent)
    : TreeModel(parent), m_library(library), m_online(online)
{
    rebuild();
}

bool OnlineFixtureLibraryModel::isUpdateAvailable(std::uint16_t onlineRevision,
                                                  std::uint16_t onlineGenerator,
                                                  std::uint16_t localRevision,
                                                  std::uint16_t localGenerator)
{
    if (localRevision == 0xFFFF || localGenerator == 0xFFFF)
        return true;
    if (localRevision < onlineRevision && localGenerator <= onlineGenerator)
        return true;
    return localRevision == onlineRevision && localGenerator < onlineGenerator;
}

void OnlineFixtureLibraryModel::rebuild()
{
    beginResetModel();
    TreeModelItem* root = rootItem();
    while (root->childCount() > 0)
        root->removeChild(root->child(root->childCount() - 1));
    m_manufacturers.clear();
    QSqlQuery& query = m_online.fixtureQuery();
    for (bool valid = query.first(); valid; valid = query.next()) {
        const auto field = [&](int column) { return std::uint32_t(query.value(column).toUInt()); };
        const std::uint32_t key =
            (field(0) & 0x7FFF) | ((field(1) & 0x3FF) << 15) | ((field(2) & 0x7F) << 25);
        QString status;
        bool update = false;
        // Local types carry no revision of their own, so only the generator revision is known.
        if (const FixtureModel* local =
                m_library.findFixtureModel(FixtureModelKey::fromValue(key))) {
            update = isUpdateAvailable(std::uint16_t(field(5)), std::uint16_t(field(6)), 0xFFFF,
                                       local->spec().generatorVersion);
            status = update ? tr("Local*") : tr("Local");
        }
        addRow(key, query.value(3).toString(), query.value(4).toString(), status, update,
               classOf(query.value(7)), query.value(8).toString());
    }
    endResetModel();
}

QString OnlineFixtureLibraryModel::statusToolTip(const QString& status, bool update)
{
    if (status.isEmpty())
        return QString();
    // Local types carry no revision of their own, so most of them read "Local*".
    return update ? tr("In your local library. The online library may hold a newer version.")
                  : tr("In your local library and up to date.");
}

void OnlineFixtureLibraryModel::addRow(std::uint32_t key, const QString& name,
                                       const QString& fileName, const QString& status, bool update,
                                       int modelClass, const QString& modeName)
{
    const FixtureModelKey rowKey = FixtureModelKey::fromValue(key);
    const ModelClass rowClass = modelClass >= 0 && modelClass < ModelClassCount
                                    ? ModelClass(modelClass)
                                    : ModelClassUnknown;
    ManufacturerTreeModelItem*& manufacturer = m_manufacturers[rowKey.manuId()];
    if (!manufacturer) {
        manufacturer = new ManufacturerTreeModelItem(m_library, rowKey.manuId(), rootItem());
        manufacturer->setData(0, int(Qt::Unchecked), Qt::CheckStateRole);
    }
    OnlineLibraryTreeModelItem* found = nullptr;
    for (int row = 0; row < manufacturer->childCount() && !found; ++row) {
        auto* child = static_cast<OnlineLibraryTreeModelItem*>(manufacturer->child(row));
        if (child->key().modelId() == rowKey.modelId())
            found = child;
    }
    const auto makeLeaf = [&](const QString& text, TreeModelItem* parent) {
        auto* item = new OnlineLibraryTreeModelItem(text, rowClass, rowKey, parent);
        item->setData(0, modeName, OnlineLibraryTreeModelItem::ModeNameRole);
        item->setData(1, fileName, Qt::DisplayRole);
        item->setData(2, status, Qt::DisplayRole);
        item->setData(2, statusToolTip(status, update), Qt::ToolTipRole);
        item->setData(0, update, OnlineLibraryTreeModelItem::UpdateAvailableRole);
    };
    if (!found) {
        makeLeaf(name, manufacturer);
        return;
    }
    if (found->childCount() == 0) {
        FixtureModelKey copyKey = rowKey;
        copyKey.setModeId(found->key().modeId());
        auto* copy = new OnlineLibraryTreeModelItem(
            found->modeName(), found->data(0, Item::FixtureClassRole).value<ModelClass>(), copyKey,
            found);
        copy->setData(0, found->modeName(), OnlineLibraryTreeModelItem::ModeNameRole);
        copy->setData(1, found->data(1, Qt::DisplayRole), Qt::DisplayRole);
        copy->setData(2, found->data(2, Qt::DisplayRole), Qt::DisplayRole);
        copy->setData(2, found->data(2, Qt::ToolTipRole), Qt::ToolTipRole);
        copy->setData(0, found->updateAvailable(), OnlineLibraryTreeModelItem::UpdateAvailableRole);
        QString groupName = name;
        if (!modeName.isEmpty())
            groupName.remove(modeName, Qt::CaseSensitive);
        found->setData(0, groupName.trimmed(), Qt::DisplayRole);
        found->setData(0, int(Qt::Unchecked), Qt::CheckStateRole);
        found->setData(1, QString(), Qt::DisplayRole);
        found->setData(2, QString(), Qt::DisplayRole);
        found->setData(2, QString(), Qt::ToolTipRole);
        found->setData(0, false, OnlineLibraryTreeModelItem::UpdateAvailableRole);
    }
    makeLeaf(modeName, found);
}

int OnlineFixtureLibraryModel::columnCount(const QModelIndex&) const
{
    return 3;
}

int OnlineFixtureLibraryModel::rowCount(const QModelIndex& parent) const
{
    return parent.column() > 0 ? 0 : TreeModel::rowCount(parent);
}

QVariant OnlineFixtureLibraryModel::headerData(int section, Qt::Orientation orientation,
                                               int role) const
{
    if (role == Qt::DisplayRole) {
        switch (section) {
        case 0:
            return tr("Fixtures");
        case 1:
            return tr("File Name");
        case 2:
            return tr("Update Available");
        default:
            break;
        }
    }
    return TreeModel::headerData(section, orientation, role);
}

Qt::ItemFlags OnlineFixtureLibraryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled |
               Qt::ItemIsAutoTristate;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QModelIndex OnlineFixtureLibraryModel::indexOf(TreeModelItem* item) const
{
    if (!item || item == rootItem())
        return {};
    return createIndex(item->row(), 0, item);
}

bool OnlineFixtureLibraryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    const int state = int(value.toUInt());
    setCheckState(itemForIndex(index), state);
    updateOverallState(state);
    return true;
}

void OnlineFixtureLibraryModel::setCheckState(TreeModelItem* item, int state)
{
    item->setData(0, state, Qt::CheckStateRole);
    if (item->childCount() > 0) {
        for (int row = 0; row < item->childCount(); ++row) {
            TreeModelItem* child = item->child(row);
            child->setData(0, state, Qt::CheckStateRole);
            if (child->childCount() > 0)
                setCheckState(child, state);
        }
        const QModelIndex parent = indexOf(item);
        emit dataChanged(index(0, 0, parent), index(item->childCount() - 1, 0, parent));
        updateAncestors(item);
    } else {
        const QModelIndex at = indexOf(item);
        emit dataChanged(at, at);
        updateAncestors(item->parent());
    }
}

void OnlineFixtureLibraryModel::updateAncestors(TreeModelItem* item)
{
    for (; item && item != rootItem(); item = item->parent()) {
        int checked = 0;
        int partial = 0;
        for (int row = 0; row < item->childCount(); ++row) {
            const int state = checkStateOf(item->child(row));
            checked += state == Qt::Checked;
            partial += state == Qt::PartiallyChecked;
        }
        const int state = checked == 0 && partial == 0                    ? Qt::Unchecked
                          : checked == item->childCount() && partial == 0 ? Qt::Checked
                                                                          : Qt::PartiallyChecked;
        item->setData(0, state, Qt::CheckStateRole);
        const QModelIndex at = indexOf(item);
        emit dataChanged(at, at);
    }
}

void OnlineFixtureLibraryModel::updateOverallState(int value)
{
    const auto allAre = [this](int state) {
        for (const auto& entry : m_manufacturers)
            if (checkStateOf(entry.second) != state)
                return false;
        return true;
    };
    int next = m_checkedState;
    if ((m_checkedState == 2 && value == 0) || (m_checkedState == 0 && value == 2))
        next = allAre(value) ? value : 1;
    else if (m_checkedState == 1)
        next = allAre(0) ? 0 : allAre(2) ? 2 : 1;
    if (next == m_checkedState)
        return;
    m_checkedState = next;
    emit allItemsCheckedStateChanged(next);
}

void OnlineFixtureLibraryModel::setAllChecked(int state)
{
    m_checkedState = state;
    for (const auto& entry : m_manufacturers)
        setData(indexOf(entry.second), state, Qt::CheckStateRole);
}

void OnlineFixtureLibraryModel::setUpdatableChecked(int state)
{
    const auto visit = [&](TreeModelItem* leaf) {
        auto* item = static_cast<OnlineLibraryTreeModelItem*>(leaf);
        if (item->updateAvailable() && m_library.hasFixtureModel(item->key()))
            setData(indexOf(item), state, Qt::CheckStateRole);
    };
    for (const auto& entry : m_manufacturers)
        for (int row = 0; row < entry.second->childCount(); ++row) {
            TreeModelItem* child = entry.second->child(row);
            if (child->childCount() == 0)
                visit(child);
            for (int mode = 0; mode < child->childCount(); ++mode)
                visit(child->child(mode));
        }
}

QStringList OnlineFixtureLibraryModel::checkedFilePaths() const
{
    QStringList paths;
    const QString fixtures = m_online.rootFolder() + QStringLiteral("/fixtures");
    for (const auto& entry : m_manufacturers) {
        const TreeModelItem* manufacturer = entry.second;
        if (checkStateOf(manufacturer) == Qt::Unchecked)
            continue;
        // DALI types are filed with the generic ones; without a generic row they keep their own.
        const auto generic = m_manufacturers.find(0);
        const TreeModelItem* named = entry.first == ManufacturerTreeModelItem::daliManufacturer &&
                                             generic != m_manufacturers.end()
                                         ? generic->second
                                         : manufacturer;
        const QString folder = folderNameOf(named);
        if (!isPlainComponent(folder))
            continue;
        const auto take = [&](const TreeModelItem* item) {
            const QString file = item->data(1, Qt::DisplayRole).toString();
            if (checkStateOf(item) == Qt::Checked && isPlainComponent(file))
                paths << fixtures + QLatin1Char('/') + folder + QLatin1Char('/') + file;
        };
        for (int row = 0; row < manufacturer->childCount(); ++row) {
            const TreeModelItem* child = manufacturer->child(row);
            if (child->childCount() == 0)
                take(child);
            for (int mode = 0; mode < child->childCount(); ++mode)
                take(child->child(mode));
        }
    }
    return paths;
}
