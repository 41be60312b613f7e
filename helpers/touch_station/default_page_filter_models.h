// The proxies that keep the default-page selector to pages that exist in a page set: the page
// types it shows (role 256 the type), and the spaces and groups that show the default page's
// type (role 256 the key). Both start from an empty page set (no pages, no default page).
#pragma once

#include "model/interface/page_set.h"

#include <QSortFilterProxyModel>

class PageTemplateFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit PageTemplateFilterModel(QObject* parent = nullptr);

    const PageSet& pageSet() const { return m_pageSet; }
    void setPageSet(const PageSet& pageSet);

protected:
    // 255 always; a project type shown as a project page; a fixture type shown by some owner.
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    PageSet m_pageSet;
};

class ObjectFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ObjectFilterModel(QObject* parent = nullptr);

    const PageSet& pageSet() const { return m_pageSet; }
    void setPageSet(const PageSet& pageSet);

protected:
    // An owner that shows the type of the page set's default page.
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    PageSet m_pageSet;
};

// A page set without pages, welcome zones or default page.
PageSet emptyPageSet();
