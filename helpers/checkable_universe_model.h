// The project's universes with a check box each, for the patch validation page: a universe is
// checked while the assign-controller model has it marked for unpatching, and checking or
// clearing a row marks or unmarks it there. Every other role is the universe model's.
#pragma once

#include <QIdentityProxyModel>

class AssignControllerHelperModel;

class CheckableUniverseModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // The universe id role of the universe model.
    static constexpr int universeIdRole = Qt::UserRole + 1;

    CheckableUniverseModel(AssignControllerHelperModel& model, QObject* parent = nullptr);
    ~CheckableUniverseModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    AssignControllerHelperModel& m_model;
};
