// The application's item model of the preset registry: the generic rows plus, for the
// templates of Static scenes, the display data of the scene's space (order key, id, colour,
// depth and ancestor colours), so the scene pages can group and stripe them. Other rows answer
// the defaults of a space without a record.
#pragma once

#include "programming/presets/library_model.h"

class SpaceMetaData;
class TovikPresetLibrary;

class TovikPresetLibraryModel : public PresetTemplates::LibraryModel
{
    Q_OBJECT
public:
    enum SpaceRole {
        SpaceOrderKeyRole = 260,
        SpaceIdRole = 261,
        SpaceColourRole = 262,
        SpaceOrderIndexRole = 263,
        SpaceColoursRole = 264,
    };

    TovikPresetLibraryModel(const TovikPresetLibrary& library, const SpaceMetaData& spaces,
                            QObject* parent = nullptr);
    ~TovikPresetLibraryModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const TovikPresetLibrary& m_library;
    const SpaceMetaData& m_spaces;
};
