// Check boxes bound to the working selection over any list of library fixture types (rows that
// answer role 258 with their key and 261 with their UUID): a keyed row is checked while the
// selection holds its type; checking and unchecking it selects and deselects the type. Types the
// project uses stay checked and are shown disabled. The owner sets the source model.
#pragma once

#include "fixture_library/global_fixture_model_key.h"

#include <QIdentityProxyModel>

#include <optional>

class FixtureModelHelperModel;

class CheckableFixtureModelProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    enum SourceRole { SourceKeyRole = 258, SourceUuidRole = 261 };

    // The selection must outlive the proxy.
    CheckableFixtureModelProxyModel(FixtureModelHelperModel* selection, QObject* parent);

    // The row's complete key, else its UUID when not null; none for other rows (manufacturers).
    std::optional<GlobalFixtureModelKey> keyOfIndex(const QModelIndex& index) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A check state on a keyed row goes to the selection and answers true, also when the
    // selection keeps the type (one the project uses).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void selectionReset();

    FixtureModelHelperModel* m_selection;
};
