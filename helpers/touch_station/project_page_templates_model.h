// The checkable list of a touch station's project pages (Welcome, Spaces, Tags, Schedule) with
// the custom names that replace their titles on the station. The page model coordinator loads it
// from the stations and reads the checks and names back when it writes them.
#pragma once

#include "model/interface/touch_types.h"

#include <QStandardItemModel>

#include <array>
#include <map>

class TouchStation;

class ProjectPageTemplatesModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit ProjectPageTemplatesModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QModelIndex indexOfPageType(Touch::PageTemplateType type) const;
    bool isPageChecked(Touch::PageTemplateType type) const;
    // The custom name of a project page type; a null text for any other type.
    QString pageName(Touch::PageTemplateType type) const;
    // The custom names keyed 200 to 204.
    std::map<Touch::PageTemplateType, QString> pageNames() const;
    // Names and checks from the station's page names and the project pages of its first page set.
    void loadFromStation(const TouchStation& station);

private:
    std::array<QString, 5> m_names;
};
