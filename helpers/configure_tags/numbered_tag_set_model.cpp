#include "helpers/configure_tags/numbered_tag_set_model.h"

#include "model/object_display_names.h"

namespace {

constexpr int objectIdRole = Qt::UserRole;
constexpr int arrayIdRole = Qt::UserRole + 1;
constexpr int tagSetArrayId = 46;

} // namespace

NumberedTagSetModel::NumberedTagSetModel(QObject* parent) : TagSortFilterModel(parent)
{
    setTagSetSortMode(ByNumber);
}

NumberedTagSetModel::~NumberedTagSetModel() = default;

QVariant NumberedTagSetModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role != Qt::DisplayRole)
        return TagSortFilterModel::data(index, role);
    bool ok = false;
    const int arrayId = TagSortFilterModel::data(index, arrayIdRole).toInt(&ok);
    if (!ok || arrayId != tagSetArrayId)
        return TagSortFilterModel::data(index, role);
    const uint tagSetId = TagSortFilterModel::data(index, objectIdRole).toUInt();
    return tagSetDisplayName(tagSetId, true).text;
}
