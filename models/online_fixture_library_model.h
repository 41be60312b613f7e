// The online fixture library's index as a checkable three-column tree (fixture, file name,
// update status): the modes of one model grouped under one row, the rows that the local library
// holds marked "Local" or "Local*" (a newer version is online), tristate checks kept consistent
// up to the manufacturers, and the checked rows turned into the files to download.
#pragma once

#include "zelkor_core/models/tree_model.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <map>

class FixtureLibrary;
class ManufacturerTreeModelItem;
class OnlineFixtureLibrary;

class OnlineFixtureLibraryModel : public TreeModel
{
    Q_OBJECT
public:
    OnlineFixtureLibraryModel(const FixtureLibrary& library, OnlineFixtureLibrary& online,
                              QObject* parent = nullptr);

    void rebuild();
    int columnCount(const QModelIndex& parent = {}) const override;
    // Only column 0 has children.
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    int allItemsCheckedState() const { return m_checkedState; }
    void setAllChecked(int state);
    void setUpdatableChecked(int state);
    QStringList checkedFilePaths() const;

    static bool isUpdateAvailable(std::uint16_t onlineRevision, std::uint16_t onlineGenerator,
                                  std::uint16_t localRevision, std::uint16_t localGenerator);

signals:
    void allItemsCheckedStateChanged(int state);

private:
    // What the status text means, for its tool tip; empty with an empty status.
    static QString statusToolTip(const QString& status, bool update);
    void addRow(std::uint32_t key, const QString& name, const QString& fileName,
                const QString& status, bool update, int modelClass, const QString& modeName);
    void setCheckState(TreeModelItem* item, int state);
    void updateAncestors(TreeModelItem* item);
    QModelIndex indexOf(TreeModelItem* item) const;
    void updateOverallState(int value);

    const FixtureLibrary& m_library;
    OnlineFixtureLibrary& m_online;
    std::map<std::uint16_t, ManufacturerTreeModelItem*> m_manufacturers;
    int m_checkedState = 0;
};
