// The spaces a touch station shows, in user-number order, with the controller's override reports
// applied to them; also answers a space's name and colour by id for the schedule views.
#pragma once

#include "touch/models/space.h"
#include "touch/models/user_numbered_objects.h"

#include "touch/base/space_property_lookup.h"

#include <QAbstractListModel>

namespace Touch {

class SpaceObjectModel : public QAbstractListModel, public SpacePropertyLookup
{
    Q_OBJECT

public:
    enum Role {
        SpaceIdRole = 257,
        UserNumberRole = 258,
        SortNumberRole = 259,
        NameRole = 260,
        ChildSpacesRole = 261,
        SceneIdsRole = 262,
        ColourRole = 263,
        SceneRecallAvailableRole = 264,
        IntensityMasterAvailableRole = 265,
        IntensityOverrideAvailableRole = 266,
        ColourTemperatureOverrideAvailableRole = 267,
        ColourOverrideAvailableRole = 268
    };

    explicit SpaceObjectModel(QObject* parent = nullptr);
    ~SpaceObjectModel() override;

    // Announces the row at the space's place in user-number order; a space whose id or user
    // number is taken is dropped without any announcement.
    void addSpace(SpaceId spaceId, const SpaceEntry& entry, SpaceId parentSpace,
                  const PageTemplateEntries& entries);
    void clear();
    // Every space's master and overrides back to what "nothing reported" shows.
    void resetRemoteValues();
    // Spaces already present keep the interface they were given.
    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The Touch::Space* of the id, invalid when there is none.
    QVariant getSpaceObject(SpaceId spaceId) const;
    std::shared_ptr<Space> space(SpaceId spaceId) const;

    QString spaceName(SpaceId space) const override;
    QColor spaceColour(SpaceId space) const override;
    SpaceId highestSpaceId() const override;

private:
    template <class F> void withSpace(SpaceId spaceId, F&& f) const;

    UserNumberedObjects<Space, &Space::spaceId> m_spaces;
    std::shared_ptr<AbstractCommsInterface> m_comms;
};

} // namespace Touch
