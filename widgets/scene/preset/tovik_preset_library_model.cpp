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
    const auto id = PresetTemplates::PresetTemplateId(index.data(IdRole).toInt());
    const int sceneSpace = m_library.sceneSpaceOfTemplate(id);
    const auto space = std::uint32_t(sceneSpace);
    switch (role) {
    case SpaceOrderKeyRole:
        return m_spaces.orderKey(space);
    case SpaceIdRole:
        return sceneSpace < 0 ? QVariant(0) : QVariant(space);
    case SpaceColourRole:
        return m_spaces.colour(space);
    case SpaceOrderIndexRole:
        return m_spaces.depth(space);
    default:
        return QVariant::fromValue(m_spaces.ancestorColours(space));
    }
}
