#include "helpers/touch_station/default_page_filter_models.h"

#include "model/interface/page_meta_types.h"

#include <algorithm>

namespace {

// Member by member, so that the copy holds exactly the given pages.
void copyPageSet(PageSet& target, const PageSet& source)
{
    target.fixturePages = source.fixturePages;
    target.projectPages = source.projectPages;
    target.welcomePageSettings = source.welcomePageSettings;
    target.defaultPage = source.defaultPage;
}

} // namespace

PageSet emptyPageSet()
{
    PageSet pages;
    pages.fixturePages.clear();
    pages.projectPages.clear();
    pages.welcomePageSettings = Touch::WelcomePageSettings();
    pages.defaultPage = PageIdentifier();
    return pages;
}

PageTemplateFilterModel::PageTemplateFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent), m_pageSet(emptyPageSet())
{
    Touch::registerPageMetaTypes();
}

void PageTemplateFilterModel::setPageSet(const PageSet& pageSet)
{
    copyPageSet(m_pageSet, pageSet);
    invalidateFilter();
}

bool PageTemplateFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto type = Touch::pageTemplateTypeFromVariant(
        sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::UserRole));
    if (type == Touch::PageTemplateType::Invalid)
        return true;
    if (Touch::isProjectTemplate(type))
        return PageSet::holdsType(m_pageSet.projectPages, type);
    if (Touch::isFixtureTemplate(type))
        return std::any_of(
            m_pageSet.fixturePages.begin(), m_pageSet.fixturePages.end(),
            [type](const auto& owner) { return PageSet::holdsType(owner.second, type); });
    return false;
}

ObjectFilterModel::ObjectFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent), m_pageSet(emptyPageSet())
{
    Touch::registerPageMetaTypes();
}

void ObjectFilterModel::setPageSet(const PageSet& pageSet)
{
    copyPageSet(m_pageSet, pageSet);
    invalidateFilter();
}

bool ObjectFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const Touch::FixturePageKey key = Touch::fixturePageKeyFromVariant(
        sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::UserRole));
    const auto owner = m_pageSet.fixturePages.find(key);
    return owner != m_pageSet.fixturePages.end() &&
           PageSet::holdsType(owner->second, m_pageSet.defaultPage.type);
}
