// The scene list with the number each scene has in a scene-number transform under NumberRole;
// setting that role writes the working definition, an invalid value removes the number.
#pragma once

#include <QIdentityProxyModel>

#include <memory>

class SceneNumberTransformDefinition;

class SceneNumberProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    enum Roles { NumberRole = Qt::UserRole + 2 };

    explicit SceneNumberProxyModel(QObject* parent = nullptr);

    void setDefinition(std::shared_ptr<SceneNumberTransformDefinition> definition);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::shared_ptr<SceneNumberTransformDefinition> m_definition;
};
