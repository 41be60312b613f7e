// The station models of the catalogue as a list for the station library panel: one row per
// model in catalogue order, its name as display text and its model id (QUuid) in role 257.
#pragma once

#include <QAbstractListModel>

class StationLibrary;

class StationLibraryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int modelKeyRole = 257;

    StationLibraryModel(const StationLibrary& library, QObject* parent = nullptr);
    ~StationLibraryModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const StationLibrary& m_library;
};
