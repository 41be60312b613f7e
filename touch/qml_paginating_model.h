// One page of another model at a time, for themes that page through long lists: the theme's
// model sits below an owned pager, and this proxy shows the pager's rows.
#pragma once

#include <QIdentityProxyModel>

#include <memory>

class PaginatingModel;

namespace Touch {
namespace V1 {

class QmlPaginatingModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY pageSizeChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageIndexChanged)
    Q_PROPERTY(int count READ count NOTIFY modelChanged)

public:
    explicit QmlPaginatingModel(QObject* parent = nullptr);
    ~QmlPaginatingModel() override;

    int pageSize() const;
    int pageIndex() const;
    void setPageSize(int size);
    void setPageIndex(int index);
    int count() const { return rowCount(); }
    // The model goes below the pager.
    void setSourceModel(QAbstractItemModel* sourceModel) override;

signals:
    void pageSizeChanged(int size);
    void pageIndexChanged(int index);
    void modelChanged();

private:
    std::unique_ptr<PaginatingModel> m_pager;
};

} // namespace V1
} // namespace Touch
