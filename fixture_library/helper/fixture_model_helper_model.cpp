#include "fixture_library/helper/fixture_model_helper_model.h"

#include "fixture_library/fixture_library.h"

#include "appengine/usage_tracker.h"

#include "model/fixture_model.h"

#include "archive/object_iterator.h"

#include "zelkor_core/versioned_settings.h"

namespace {

constexpr int projectDatabase = 0;
constexpr std::uint32_t fixtureModelKind = 34;

// The types offered to new projects when nothing is remembered, in this order; mode 64 is the
// converted twin of a legacy model.
const FixtureModelKey& defaultKey(std::size_t index)
{
    static const FixtureModelKey keys[] = {
        FixtureModelKey(0, 5, 0),   FixtureModelKey(0, 11, 64), FixtureModelKey(0, 12, 64),
        FixtureModelKey(0, 17, 64), FixtureModelKey(0, 26, 0),  FixtureModelKey(0, 92, 0),
        FixtureModelKey(0, 13, 0),  FixtureModelKey(0, 139, 0), FixtureModelKey(0, 141, 0)};
    return keys[index];
}
constexpr std::size_t defaultKeyCount = 9;

QString withoutTrailingSlashes(QString group)
{
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    return group;
}

} // namespace

FixtureModelHelperModel::FixtureModelHelperModel(const FixtureLibrary* library, QObject* parent)
    : QAbstractListModel(parent), m_library(library)
{
    GlobalFixtureModelKeys::registerMetaTypes();
}

void FixtureModelHelperModel::beginChange()
{
    beginResetModel();
}

void FixtureModelHelperModel::endChange()
{
    m_rows.clear();
    for (const auto& entry : m_entries)
        if ((entry.second & Removed) == 0)
            m_rows.push_back(entry.first);
    endResetModel();
}

void FixtureModelHelperModel::resetFromProject()
{
    beginChange();
    m_entries.clear();
    Archive::ObjectIterator<FixtureModel> models(projectDatabase);
    while (models.next()) {
        const FixtureModelKey key = models.get()->spec().key;
        std::uint32_t& flags = m_entries.emplace(key, 0u).first->second;
        const std::uint32_t id = UsageTracker::findFixtureModel(key);
        if (id != Archive::INVALID_OBJECT && UsageTracker::isReferenced(fixtureModelKind, id))
            flags |= UsedInProject;
    }
    endChange();
}

void FixtureModelHelperModel::loadFromSettings(const QString& group)
{
    beginChange();
    m_entries.clear();
    VersionedSettings* settings = VersionedSettings::instance();
    const QStringList keys =
        settings->childKeys(withoutTrailingSlashes(group), VersionedSettings::OlderWhenNoneFound);
    if (keys.isEmpty())
        insertDefaults();
    for (const QString& settingsKey : keys) {
        const QString text = settings->value(settingsKey, QVariant(), true).toString();
        if (text.startsWith(QLatin1Char('{'))) {
            const QUuid uuid = QUuid::fromString(text);
            if (!uuid.isNull() && m_library->findFixtureModelByUuid(uuid))
                m_entries.emplace(uuid, Added);
            continue;
        }
        FixtureModelKey key;
        if (key.fromString(text) && m_library->findFixtureModel(key))
            m_entries.emplace(key, Added);
    }
    endChange();
}

void FixtureModelHelperModel::saveToSettings(const QString& group) const
{
    const QString base = withoutTrailingSlashes(group);
    VersionedSettings* settings = VersionedSettings::instance();
    settings->removeGroup(base, false);
    // "None" is no key text: the next load selects nothing instead of the defaults.
    if (m_entries.empty()) {
        settings->setValue(base + QStringLiteral("/0"), QStringLiteral("None"));
        return;
    }
    int n = 0;
    for (const auto& entry : m_entries) {
        if ((entry.second & Removed) == 0)
            settings->setValue(base + QLatin1Char('/') + QString::number(n),
                               GlobalFixtureModelKeys::toString(entry.first));
        ++n;
    }
}

void FixtureModelHelperModel::insertDefaults()
{
    for (std::size_t i = 0; i < defaultKeyCount; ++i)
        if (m_library->findFixtureModel(defaultKey(i)))
            m_entries.emplace(defaultKey(i), Added);
}

void FixtureModelHelperModel::selectDefaults()
{
    beginChange();
    insertDefaults();
    endChange();
}

void FixtureModelHelperModel::setSelected(const GlobalFixtureModelKey& key, bool selected)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        if (!selected)
            return;
        beginChange();
        m_entries.emplace(key, Added);
        endChange();
        return;
    }
    if (selected) {
        beginChange();
        found->second &= ~std::uint32_t(Removed);
        endChange();
        return;
    }
    if (found->second & UsedInProject)
        return;
    beginChange();
    if (found->second & Added)
        m_entries.erase(found);
    else
        found->second |= Removed;
    endChange();
}

void FixtureModelHelperModel::addSelected(const std::vector<FixtureModelKey>& keys)
{
    beginChange();
    for (const FixtureModelKey& key : keys) {
        const auto inserted = m_entries.emplace(key, Added);
        if (!inserted.second)
            inserted.first->second &= ~std::uint32_t(Removed);
    }
    endChange();
}

bool FixtureModelHelperModel::isSelected(const GlobalFixtureModelKey& key) const
{
    const auto found = m_entries.find(key);
    return found != m_entries.end() && (found->second & Removed) == 0;
}

bool FixtureModelHelperModel::isUsedInProject(const GlobalFixtureModelKey& key) const
{
    const auto found = m_entries.find(key);
    return found != m_entries.end() && (found->second & UsedInProject) != 0;
}

std::vector<GlobalFixtureModelKey> FixtureModelHelperModel::keysWithFlags(std::uint32_t mask) const
{
    std::vector<GlobalFixtureModelKey> keys;
    for (const auto& entry : m_entries)
        if (entry.second & mask)
            keys.push_back(entry.first);
    return keys;
}

void FixtureModelHelperModel::clear()
{
    if (m_entries.empty())
        return;
    beginChange();
    m_entries.clear();
    endChange();
}

int FixtureModelHelperModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FixtureModelHelperModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const GlobalFixtureModelKey& key = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        if (const FixtureModel* model = m_library->findFixtureModel(key))
            return model->spec().displayName(true);
        return QVariant();
    case KeyRole:
        return GlobalFixtureModelKeys::toVariant(key);
    case UsedInProjectRole:
        return isUsedInProject(key);
    default:
        return QVariant();
    }
}

// Rows can be neither selected nor edited; the root has no flags, as item views expect.
Qt::ItemFlags FixtureModelHelperModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
