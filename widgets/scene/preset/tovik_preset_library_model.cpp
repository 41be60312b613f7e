#include "widgets/scene/preset/tovik_preset_library_model.h"

#include "widgets/colour_list_metatype.h"

#include "programming/presets/tovik_preset_library.h"

#include "appengine/space_meta_data.h"

TovikPresetLibraryModel::TovikPresetLibraryModel(const TovikPresetLibrary& library,
                                                 const SpaceMetaData& spaces, QObject* parent)
    : PresetTemplates::LibraryModel(library, parent), m_library(library), m_spaces(spaces)
{
    qRegisterMetaType<std::vector<QColor>>("std::vector<QColor>");
}

TovikPresetLibraryModel::~TovikPresetLibraryModel() = default;

QVariant TovikPresetLibraryModel::data(const QModelIndex& index, int role) const
{
    if (role < SpaceOrderKeyRole || role > SpaceColoursRole)
        return LibraryModel::data(index, role);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // The rows are the registry's, so the row finds the entry without a search.
    const auto& entry = m_library.entries()[std::size_t(index.row())];
    const bool isScene = entry.elementType() == ScenePresetType;
    const auto space = std::uint32_t(isScene ? m_library.sceneSpaceOfRow(index.row()) : -1);
    switch (role) {
    case SpaceOrderKeyRole:
        return m_spaces.orderKey(space);
    case SpaceIdRole:
        return isScene ? QVariant(space) : QVariant(0);
    case SpaceColourRole:
        return m_spaces.colour(space);
    case SpaceOrderIndexRole:
        return m_spaces.depth(space);
    default:
        return QVariant::fromValue(m_spaces.ancestorColours(space));
    }
}
