// The tags of the tag sets as one tag list shows them: "number: name" with a one-line
// description that depends on the set's kind (the time of a 24-hour-rhythm tag, the days of a
// type-of-day tag, the next date of a season tag, the dial position of a rotary-dial tag, the
// default tag of a custom set), sorted by number, without the default tag of sets that hide it.
// A rename in place becomes one undo command. Made by the tag list widget over the
// application's tag model.
#pragma once

#include <QDate>
#include <QSortFilterProxyModel>

class FlavourDefinition;
class TagModel;
class TovikUndoManager;

class TagProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // The role that carries a tag's description (the tag model's array-id role).
    static constexpr int descriptionRole = Qt::UserRole + 1;

    TagProxyModel(TagModel* source, TovikUndoManager* undoManager, const FlavourDefinition* flavour,
                  QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Keeps the source given at construction.
    void setSourceModel(QAbstractItemModel* source) override;

    // The day the season descriptions count from; a null date (the default) means today.
    void setCurrentDate(const QDate& date) { m_currentDate = date; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool isTagRow(const QModelIndex& index) const;
    // The description of the tag at that index of the source.
    QString description(const QModelIndex& source) const;
    QString rotaryDialDescription(std::uint32_t tagSetId, std::uint32_t tagId) const;

    TovikUndoManager* m_undoManager = nullptr;
    const FlavourDefinition* m_flavour = nullptr;
    QDate m_currentDate;
};
