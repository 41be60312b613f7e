#include "touch/qml_paginating_model.h"

#include "touch/models/paginating_model.h"

namespace Touch {
namespace V1 {

QmlPaginatingModel::QmlPaginatingModel(QObject* parent)
    : QIdentityProxyModel(parent), m_pager(std::make_unique<PaginatingModel>())
{
    QIdentityProxyModel::setSourceModel(m_pager.get());
    connect(m_pager.get(), &PaginatingModel::pageSizeChanged, this,
            &QmlPaginatingModel::pageSizeChanged);
    connect(m_pager.get(), &PaginatingModel::pageIndexChanged, this,
            &QmlPaginatingModel::pageIndexChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &QmlPaginatingModel::modelChanged);
}

QmlPaginatingModel::~QmlPaginatingModel()
{
    // Detached before the pager goes, so the proxy hears nothing from a half-destroyed source.
    QIdentityProxyModel::setSourceModel(nullptr);
}

int QmlPaginatingModel::pageSize() const
{
    return m_pager->pageSize();
}

int QmlPaginatingModel::pageIndex() const
{
    return m_pager->pageIndex();
}

void QmlPaginatingModel::setPageSize(int size)
{
    m_pager->setPageSize(size);
}

void QmlPaginatingModel::setPageIndex(int index)
{
    m_pager->setPageIndex(index);
}

void QmlPaginatingModel::setSourceModel(QAbstractItemModel* sourceModel)
{
    m_pager->setSourceModel(sourceModel);
}

} // namespace V1
} // namespace Touch
