#include "helpers/touch_station/tagged_skins_model.h"

#include "helpers/touch_station/theme_model_coordinator.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_sort_filter_model.h"
#include "touch/appengine/touch_engine_services.h"
#include "touch/base/theme_library.h"

#include "model/tag_set.h"

#include "archive/object_access.h"

namespace {

// The typed array of tag sets, as the tag model's rows name it in role 257.
constexpr int tagSetArrayId = 46;

} // namespace

TaggedSkinsModel::TaggedSkinsModel(TovikAppEngine& engine, ThemeModelCoordinator* coordinator,
                                   QObject* parent)
    : QIdentityProxyModel(parent), m_coordinator(coordinator),
      m_themeLibrary(engineThemeLibrary(engine))
{
    m_tagSortModel = new TagSortFilterModel(this);
    m_tagSortModel->setTagModel(engineTagModel(engine));
    setSourceModel(m_tagSortModel);
}

QVariant TaggedSkinsModel::data(const QModelIndex& index, int role) const
{
    if (role != SkinRole && role != SkinTextRole)
        return QIdentityProxyModel::data(index, role);
    if (!index.isValid())
        return QVariant();
    const std::uint32_t id = QIdentityProxyModel::data(index, Qt::UserRole).toUInt();
    const auto linked = m_tagSkins.find(id);
    const Touch::SkinId defaultSkin = m_coordinator->defaultSkin();
    if (role == SkinRole) {
        if (linked != m_tagSkins.end())
            return QVariant::fromValue<unsigned char>(linked->second);
        return int(defaultSkin);
    }
    if (linked != m_tagSkins.end())
        return skinName(linked->second);
    if (defaultSkin == Touch::noSkin)
        return QVariant();
    return tr("Default (%1)").arg(skinName(defaultSkin));
}

Qt::ItemFlags TaggedSkinsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    if (!index.isValid() ||
        QIdentityProxyModel::data(index, Qt::UserRole + 1).toInt() != tagSetArrayId)
        return flags;
    const auto tagSet =
        Archive::findCurrentObject<TagSet>(QIdentityProxyModel::data(index, Qt::UserRole).toUInt());
    flags.setFlag(Qt::ItemIsEnabled, tagSet && tagSet->isEnabled());
    return flags;
}

void TaggedSkinsModel::setTagSkin(std::uint32_t tagId, Touch::SkinId skin)
{
    m_tagSkins[tagId] = skin;
    emitTagChanged(tagId);
}

void TaggedSkinsModel::clearTagSkins()
{
    std::vector<std::uint32_t> tags;
    for (const auto& entry : m_tagSkins)
        tags.push_back(entry.first);
    m_tagSkins.clear();
    for (const std::uint32_t tagId : tags)
        emitTagChanged(tagId);
}

QModelIndex TaggedSkinsModel::indexOfTag(std::uint32_t tagId) const
{
    return mapFromSource(m_tagSortModel->indexForTag(int(tagId)));
}

QModelIndex TaggedSkinsModel::indexOfTagSet(std::uint32_t tagSetId) const
{
    return mapFromSource(m_tagSortModel->indexForTagSet(int(tagSetId)));
}

QString TaggedSkinsModel::skinName(Touch::SkinId skin) const
{
    if (!m_themeLibrary)
        return QString();
    return m_themeLibrary->skinName(m_coordinator->themeId(), skin);
}

void TaggedSkinsModel::emitTagChanged(std::uint32_t tagId)
{
    const QModelIndex index = indexOfTag(tagId);
    if (index.isValid())
        emit dataChanged(index, index);
}
