// The item model of the project's output universes (typed array 30): one row per universe with
// its short description, its protocol and address details, the device it belongs to, a sort
// key and the number of channels patched on it. The application engine fills it at activation,
// empties it at deactivation and forwards the universe array's changes; the universe proxy and
// sort models of the patch view and the output pages sit on top of it. Roles 258 to 266 are
// addressed by number. Main thread only.
#pragma once

#include "model/output_driver_type.h"

#include "zelkor_core/app/archive_object_model.h"
#include "zelkor_core/models/model_helper.h"

#include <QMetaType>

class PatchCache;

class UniverseModel : public ArchiveObjectModel, private ModelHelper
{
    Q_OBJECT
public:
    enum Roles {
        UniverseAddressRole = Qt::UserRole + 2,
        UniverseNumberRole,
        UniverseControllerRole,
        UniverseProtocolRole,
        ArtNetNetRole,
        ArtNetSubNetRole,
        UniverseDeviceRole,
        UniverseSortRole,
        UniverseUsedChannelsRole
    };

    // The cache is not owned; textFlag is passed to universeDisplayName.
    UniverseModel(PatchCache* patchCache, int textFlag, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void activateProject();
    void deactivateProject();
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& change);
    // A change of the KiNET power supplies, remote devices or DALI interfaces: the rows whose
    // text names a renamed or renumbered one get their text again.
    void onDeviceArrayChanged(const Archive::ArrayChangeSignal& change);

private:
    void emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) override;
    void onPatchChanged();
    QString rowText(std::uint32_t universeId) const;

    PatchCache* m_patchCache = nullptr;
    int m_textFlag = 0;
};
