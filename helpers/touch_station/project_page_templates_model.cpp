#include "helpers/touch_station/project_page_templates_model.h"

#include "model/interface/page_meta_types.h"
#include "model/touch_station.h"
#include "touch/station_texts.h"

#include <algorithm>

namespace {

constexpr int pageTypeRole = Qt::UserRole + 1;
constexpr int pageDescriptionRole = Qt::UserRole + 2;

std::size_t projectNameSlot(Touch::PageTemplateType type)
{
    return std::size_t(type) - std::size_t(Touch::PageTemplateType::FirstProjectTemplate);
}

Touch::PageTemplateType projectTypeOfRow(const QStandardItemModel& model, const QModelIndex& index)
{
    const QStandardItem* item = model.itemFromIndex(index);
    const QVariant value = item ? item->data(pageTypeRole) : QVariant();
    if (value.canConvert<Touch::PageTemplateType>())
        return value.value<Touch::PageTemplateType>();
    return Touch::PageTemplateType::Invalid;
}

} // namespace

ProjectPageTemplatesModel::ProjectPageTemplatesModel(QObject* parent) : QStandardItemModel(parent)
{
    Touch::registerPageMetaTypes();
    using Type = Touch::PageTemplateType;
    for (const Type type : {Type::Welcome, Type::Spaces, Type::Tags, Type::Schedule}) {
        auto* item = new QStandardItem(Touch::pageTemplateTypeName(type));
        item->setData(QVariant::fromValue(type), pageTypeRole);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        appendRow(item);
    }
}

QVariant ProjectPageTemplatesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index))
        return QVariant();
    const Touch::PageTemplateType type = projectTypeOfRow(*this, index);
    if (role == pageDescriptionRole)
        return Touch::pageTemplateTypeDescription(type);
    if (role == Qt::DisplayRole) {
        const QString name = pageName(type);
        return name.isEmpty() ? Touch::pageTemplateTypeName(type) : name;
    }
    return QStandardItemModel::data(index, role);
}

bool ProjectPageTemplatesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::DisplayRole)
        return QStandardItemModel::setData(index, value, role);
    if (!checkIndex(index))
        return false;
    const Touch::PageTemplateType type = projectTypeOfRow(*this, index);
    if (!Touch::isProjectTemplate(type))
        return false;
    m_names[projectNameSlot(type)] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole});
    return true;
}

QModelIndex ProjectPageTemplatesModel::indexOfPageType(Touch::PageTemplateType type) const
{
    const QModelIndexList found = match(index(0, 0), pageTypeRole, QVariant::fromValue(type), 1,
                                        Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

bool ProjectPageTemplatesModel::isPageChecked(Touch::PageTemplateType type) const
{
    const QModelIndex index = indexOfPageType(type);
    return index.isValid() && index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

QString ProjectPageTemplatesModel::pageName(Touch::PageTemplateType type) const
{
    return Touch::isProjectTemplate(type) ? m_names[projectNameSlot(type)] : QString();
}

std::map<Touch::PageTemplateType, QString> ProjectPageTemplatesModel::pageNames() const
{
    std::map<Touch::PageTemplateType, QString> names;
    for (std::size_t slot = 0; slot < m_names.size(); ++slot)
        names[Touch::PageTemplateType(slot + 200)] = m_names[slot];
    return names;
}

void ProjectPageTemplatesModel::loadFromStation(const TouchStation& station)
{
    const TouchStation::PageNames names = station.getPageNames();
    std::vector<PageTemplateEntry> shown;
    if (!station.pageSets().empty())
        shown = station.pageSets().front().projectPages;
    for (int code = 200; code <= 204; ++code) {
        const auto type = Touch::PageTemplateType(code);
        const QModelIndex index = indexOfPageType(type);
        if (!index.isValid())
            continue;
        const auto name = names.find(std::uint8_t(code));
        setData(index, name == names.end() ? QVariant() : QVariant(name->second), Qt::DisplayRole);
        const bool checked = std::any_of(shown.begin(), shown.end(),
                                         [type](const auto& entry) { return entry.type == type; });
        setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
}
