// The sorted list of the preset template pickers: rows in digit-aware name order, narrowed to
// the templates that carry every tag checked in a tag model. The application's proxy adds the
// kinds of template shown and the space rules of static scenes.
#pragma once

#include "programming/presets/tag_model.h"

#include <QPointer>
#include <QSortFilterProxyModel>

namespace PresetTemplates {

class LibrarySortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit LibrarySortFilterModel(QObject* parent = nullptr);
    ~LibrarySortFilterModel() override;

    // Null filters by no tag.
    void setTagModel(TagModel* tagModel);
    TagModel* tagModel() const { return m_tagModel; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    // The tag filter alone, for the rows that subclasses pass through it.
    bool acceptsTagsOf(int sourceRow, const QModelIndex& sourceParent) const;
    bool nameLessThan(const QModelIndex& left, const QModelIndex& right) const;

private:
    void onCheckedTagsChanged();

    QPointer<TagModel> m_tagModel;
    bool m_hasCheckedTags = false;
    QMetaObject::Connection m_tagConnection;
};

} // namespace PresetTemplates
