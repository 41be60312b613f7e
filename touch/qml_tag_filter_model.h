// The tags of one tag set over the tag wrapper ("tagModel"), ordered by sort number.
#pragma once

#include "touch/qml_sort_filter_model.h"

namespace Touch {
namespace V1 {

class QmlTagFilterModel : public QmlSortFilterModel
{
    Q_OBJECT
    Q_PROPERTY(int tagSetId READ tagSetId WRITE setTagSetId)

public:
    explicit QmlTagFilterModel(QObject* parent = nullptr);

    int tagSetId() const { return m_tagSetId; }
    void setTagSetId(int id);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_tagSetId = -1;
};

} // namespace V1
} // namespace Touch
