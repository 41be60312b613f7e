#include "helpers/touch_station/fixture_page_model.h"

#include "helpers/touch_station/active_fixture_page_templates.h"

#include "appengine/space_group_cache.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"
#include "model/group.h"
#include "model/interface/page_meta_types.h"
#include "model/object_display_names.h"
#include "model/space.h"
#include "touch/station_texts.h"

#include "archive/object_access.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using NumberedIds = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// (user number, id) of each existing object of the set, by number, then id.
template <class Object> NumberedIds numberedObjects(const bitvector& ids)
{
    NumberedIds numbered;
    for (const std::size_t id : Zelkor::setBitIds(ids)) {
        const auto object = Archive::findCurrentObject<Object>(std::uint32_t(id));
        if (object)
            numbered.emplace_back(std::uint32_t(object->userId().number()), std::uint32_t(id));
    }
    std::sort(numbered.begin(), numbered.end());
    return numbered;
}

} // namespace

FixturePageModel::FixturePageModel(ActiveFixturePageTemplates* activeTemplates,
                                   TovikAppEngine& engine, QObject* parent)
    : QStandardItemModel(parent), m_engine(engine), m_activeTemplates(activeTemplates)
{
    Touch::registerPageMetaTypes();
    connect(m_activeTemplates, &ActiveFixturePageTemplates::pageTemplatesChanged, this,
            &FixturePageModel::onPageTemplatesChanged);
}

void FixturePageModel::setRootSpace(std::uint32_t spaceId)
{
    clear();
    m_itemsByKey.clear();
    if (spaceId != Archive::INVALID_OBJECT)
        addSpace(spaceId, invisibleRootItem());
}

QVariant FixturePageModel::data(const QModelIndex& index, int role) const
{
    if (role == TemplatesRole) {
        const Touch::FixturePageKey key =
            Touch::fixturePageKeyFromVariant(QStandardItemModel::data(index, KeyRole));
        return QVariant::fromValue(m_activeTemplates->activePageTemplates(key));
    }
    if (role == TemplateNamesRole) {
        QStringList names;
        for (const Touch::PageTemplateType type :
             Touch::pageTemplateTypesFromVariant(data(index, TemplatesRole)))
            names << Touch::pageTemplateTypeName(type);
        return names.join(QStringLiteral(", "));
    }
    return QStandardItemModel::data(index, role);
}

void FixturePageModel::onPageTemplatesChanged(const Touch::FixturePageKeys& keys)
{
    for (const Touch::FixturePageKey& key : keys) {
        const auto found = m_itemsByKey.find(key);
        if (found == m_itemsByKey.end())
            continue;
        const QModelIndex index = found->second->index();
        emit dataChanged(index, index, {TemplateNamesRole});
    }
}

void FixturePageModel::addSpace(std::uint32_t spaceId, QStandardItem* parent)
{
    QStandardItem* spaceItem =
        addOwner({Touch::FixturePageKey::SpaceOwner, spaceId}, spaceDisplayName(spaceId), parent);
    const bitvector groups = m_engine.spaceGroupCache().groupsOfSpace(std::int32_t(spaceId));
    for (const auto& numbered : numberedObjects<Group>(groups))
        addOwner({Touch::FixturePageKey::GroupOwner, numbered.second},
                 groupDisplayName(numbered.second), spaceItem);
    const bitvector children =
        UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceOptions{0, false});
    for (const auto& numbered : numberedObjects<Space>(children))
        addSpace(numbered.second, spaceItem);
}

QStandardItem* FixturePageModel::addOwner(const Touch::FixturePageKey& key, const QString& text,
                                          QStandardItem* parent)
{
    auto* item = new QStandardItem(text);
    item->setData(QVariant::fromValue(key), KeyRole);
    m_itemsByKey.emplace(key, item);
    parent->appendRow(item);
    return item;
}
