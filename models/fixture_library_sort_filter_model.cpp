#include "models/fixture_library_sort_filter_model.h"

#include "models/abstract_fixture_library_tree_item.h"
#include "models/sort_item.h"

#include "appengine/usage_tracker.h"

#include "model/fixture_model_key.h"
#include "model/fixture_model_spec.h"
#include "model/model_class.h"

#include "zelkor_core/natural_compare.h"

#include <limits>

namespace {

using Item = AbstractFixtureLibraryTreeItem;

SortItem sortItemOf(const QVariant& value)
{
    if (value.canConvert<SortItem>())
        return value.value<SortItem>();
    SortItem failed;
    failed.group = std::numeric_limits<int>::max();
    return failed;
}

} // namespace

FixtureLibrarySortFilterModel::FixtureLibrarySortFilterModel(QAbstractItemModel* source,
                                                             QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    showSorted(AllFixtures);
}

void FixtureLibrarySortFilterModel::showSorted(Mode mode)
{
    m_mode = mode;
    invalidate();
    setSortRole(Item::SortItemRole);
    setFilterRole(Qt::DisplayRole);
    sort(0, Qt::AscendingOrder);
}

void FixtureLibrarySortFilterModel::showAllFixtures()
{
    showSorted(AllFixtures);
}

void FixtureLibrarySortFilterModel::showProjectFixtures()
{
    showSorted(ProjectFixtures);
}

void FixtureLibrarySortFilterModel::showFavouriteFixtures()
{
    m_mode = FavouriteFixtures;
    invalidate();
    setFilterRole(Item::FavouriteRole);
    setFilterKeyColumn(0);
}

void FixtureLibrarySortFilterModel::setFilterFlag(int flags, bool on)
{
    setFilterFlags(on ? (m_flags | flags) : (m_flags & ~flags));
}

void FixtureLibrarySortFilterModel::setFilterFlags(int flags)
{
    if (flags == m_flags)
        return;
    m_flags = flags;
    invalidateFilter();
}

int FixtureLibrarySortFilterModel::classMask(const QList<int>& classes)
{
    std::uint32_t mask = 0;
    for (const int modelClass : classes)
        mask |= 1u << (modelClass & 31);
    return int(mask);
}

void FixtureLibrarySortFilterModel::setMask(std::uint32_t& mask, std::uint32_t value)
{
    if (mask == value)
        return;
    mask = value;
    invalidate();
}

void FixtureLibrarySortFilterModel::setAcceptedClasses(const QList<int>& classes)
{
    setMask(m_acceptedClasses, std::uint32_t(classMask(classes)));
}

void FixtureLibrarySortFilterModel::setRejectedClasses(const QList<int>& classes)
{
    setMask(m_rejectedClasses, std::uint32_t(classMask(classes)));
}

void FixtureLibrarySortFilterModel::setClassAccepted(int modelClass, bool on)
{
    const std::uint32_t bit = 1u << (modelClass & 31);
    setMask(m_acceptedClasses, on ? (m_acceptedClasses | bit) : (m_acceptedClasses & ~bit));
}

void FixtureLibrarySortFilterModel::setClassRejected(int modelClass, bool on)
{
    const std::uint32_t bit = 1u << (modelClass & 31);
    setMask(m_rejectedClasses, on ? (m_rejectedClasses | bit) : (m_rejectedClasses & ~bit));
}

bool FixtureLibrarySortFilterModel::isClassShown(int modelClass) const
{
    const std::uint32_t bit = 1u << (modelClass & 31);
    if (m_acceptedClasses != 0 && !(m_acceptedClasses & bit))
        return false;
    return !(m_rejectedClasses & bit);
}

void FixtureLibrarySortFilterModel::setFootprintFilter(unsigned channels)
{
    if (channels == m_footprint)
        return;
    m_footprint = channels;
    invalidate();
}

QVariant FixtureLibrarySortFilterModel::data(const QModelIndex& index, int role) const
{
    QVariant value = QSortFilterProxyModel::data(index, role);
    if (role == Qt::DisplayRole && index.column() == 0 && index.parent().isValid() &&
        !(m_flags & RequireLedElementTest) && index.data(Item::LegacyRole).toBool())
        return value.toString() + FixtureModelSpec::legacySuffix();
    return value;
}

bool FixtureLibrarySortFilterModel::lessThan(const QModelIndex& left,
                                             const QModelIndex& right) const
{
    const SortItem a = sortItemOf(left.data(sortRole()));
    const SortItem b = sortItemOf(right.data(sortRole()));
    if (a.group != b.group)
        return a.group < b.group;
    return Zelkor::naturalCompareMode1(a.text, b.text) < 0;
}

bool FixtureLibrarySortFilterModel::filterAcceptsRow(int sourceRow,
                                                     const QModelIndex& sourceParent) const
{
    // The search text may have been set as either kind of pattern.
    if ((m_flags & HideWithoutFilterText) && filterRegularExpression().pattern().isEmpty() &&
        filterRegExp().pattern().isEmpty())
        return false;
    bool ancestorMatched = false;
    for (QModelIndex ancestor = sourceParent; ancestor.isValid() && !ancestorMatched;
         ancestor = ancestor.parent())
        ancestorMatched =
            QSortFilterProxyModel::filterAcceptsRow(ancestor.row(), ancestor.parent());
    return acceptsRowOrDescendant(sourceRow, sourceParent, ancestorMatched);
}

bool FixtureLibrarySortFilterModel::acceptsRowOrDescendant(int row, const QModelIndex& parent,
                                                           bool ancestorMatched) const
{
    const bool matched = ancestorMatched || QSortFilterProxyModel::filterAcceptsRow(row, parent);
    if (parent.isValid() && matched && acceptsFixture(row, parent))
        return true;
    const QAbstractItemModel* source = sourceModel();
    const QModelIndex index = source->index(row, 0, parent);
    const int children = source->rowCount(index);
    for (int child = 0; child < children; ++child)
        if (acceptsRowOrDescendant(child, index, matched))
            return true;
    return false;
}

bool FixtureLibrarySortFilterModel::acceptsFixture(int row, const QModelIndex& parent) const
{
    const QModelIndex index = sourceModel()->index(row, filterKeyColumn(), parent);
    if (m_flags & RequireLedElementTest) {
        const QVariant value = index.data(Item::LedElementTestRole);
        if (!value.isValid() || !value.toBool())
            return false;
    }
    if (m_flags & RequireSixteenElementSingleParameter) {
        const QVariant value = index.data(Item::SixteenElementSingleParameterRole);
        if (!value.isValid() || !value.toBool())
            return false;
    }
    if (m_flags & RequireSingleDistinctParameter) {
        const QVariant value = index.data(Item::DistinctParameterCountRole);
        if (value.isValid() && value.toUInt() != 1)
            return false;
    }
    if (!acceptsClass(index))
        return false;
    if (m_footprint != 0) {
        const QVariant value = index.data(Item::FootprintRole);
        if (!value.isValid() || value.toUInt() != m_footprint)
            return false;
    }
    if (!(m_flags & ShowLegacy) && index.data(Item::LegacyRole).toBool())
        return false;
    switch (m_mode) {
    case FavouriteFixtures:
        return index.data(Item::FavouriteRole).toBool();
    case ProjectFixtures: {
        const QVariant key = index.data(Item::FixtureModelKeyRole);
        return key.canConvert<FixtureModelKey>() &&
               UsageTracker::findFixtureModel(key.value<FixtureModelKey>()) != 0xFFFFFFFFu;
    }
    case AllFixtures:
        break;
    }
    return true;
}

bool FixtureLibrarySortFilterModel::acceptsClass(const QModelIndex& index) const
{
    const QVariant value = index.data(Item::FixtureClassRole);
    const int modelClass = value.isValid() ? int(value.value<ModelClass>()) : 0;
    if (modelClass == ModelClassOrlume)
        return false;
    if (m_acceptedClasses == 0 && m_rejectedClasses == 0)
        return true;
    const auto rejects = [this](int bitIndex) {
        const std::uint32_t bit = 1u << bitIndex;
        return (m_acceptedClasses != 0 && !(m_acceptedClasses & bit)) || (m_rejectedClasses & bit);
    };
    if (modelClass != 0 && rejects(modelClass))
        return false;
    if (index.data(Item::DaliGroupRole).toBool() && rejects(ModelClassDali))
        return false;
    return true;
}
