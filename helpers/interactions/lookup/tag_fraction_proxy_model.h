// The tags with the level each has in a tag-fraction transform under LevelRole; setting that
// role writes the working definition, an invalid value removes the level.
#pragma once

#include <QIdentityProxyModel>

#include <memory>

class TagFractionTransformDefinition;

class TagFractionProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    enum Roles { LevelRole = Qt::UserRole + 2 };

    explicit TagFractionProxyModel(QObject* parent = nullptr);

    void setDefinition(std::shared_ptr<TagFractionTransformDefinition> definition);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::shared_ptr<TagFractionTransformDefinition> m_definition;
};
