// The checkable list of effect-style tags with which the template pickers narrow their list:
// one row per tag, each unchecked or checked. checkedTagsChanged reports every change of the
// checks, including the loss of all checks when the tags are replaced.
#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

namespace PresetTemplates {

class TagModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TagModel(QObject* parent = nullptr);
    ~TagModel() override;

    // Replaces every tag; the new ones start unchecked.
    void setTags(const QStringList& tags);
    void clearChecks();
    bool hasCheckedTags() const;
    // True when the list holds every checked tag (case-sensitive).
    bool acceptsTags(const QStringList& tags) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void checkedTagsChanged();

private:
    struct Item
    {
        QString tag;
        int checkState = Qt::Unchecked;
    };

    std::vector<Item> m_items;
};

} // namespace PresetTemplates
