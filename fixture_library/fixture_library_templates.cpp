// Fixture types built from fixture templates: a grid of copies of one single-element library
// type, patched in parts, stored as `Template` under manufacturer 800.
#include "fixture_library/fixture_library.h"

#include "zelkor_core/debug_print.h"

#include <algorithm>

namespace {

constexpr std::uint32_t maximumTemplateParts = 256;

std::optional<FixtureModel> refuseTemplate(const FixtureTemplateParameters& parameters,
                                           const char* reason)
{
    _gDebugPrint("Fixture template \"%s\" not built: %s", parameters.name.toUtf8().constData(),
                 reason);
    return std::nullopt;
}

std::uint16_t templateElementSize(std::uint32_t size, std::uint16_t sourceSize)
{
    if (size == FixtureTemplateParameters::unset)
        return sourceSize;
    return std::uint16_t(std::min<std::uint32_t>(size, FixtureModelSpec::maximumElementSize));
}

// 16.16 fixed point in element cells: the cell's offset in the drawn grid over the element size.
std::int32_t templateCellPosition(std::uint32_t cell, std::uint32_t size, std::uint32_t gap)
{
    return std::int32_t((std::uint64_t(cell) * (size + gap) << 16) / size);
}

} // namespace

std::optional<FixtureModel>
FixtureLibrary::buildTemplateModel(const FixtureTemplateParameters& parameters)
{
    const FixtureModel* base = findFixtureModel(parameters.sourceKey);
    if (!base || !base->isTemplateSource())
        return refuseTemplate(parameters,
                              "the source is no single-element fixture type of one patch group");
    if (parameters.patchMode > FixtureTemplateParameters::PointCountGiven)
        return refuseTemplate(parameters, "the patch mode gives no patch points");
    if (parameters.elementsPerPoint == 0)
        return refuseTemplate(parameters, "no elements per patch point");
    const FixtureModelElement& cell = base->elements().front();
    const std::uint32_t footprint = std::uint32_t(cell.footprint(-1, true));
    const std::uint32_t spacing =
        parameters.spacing == FixtureTemplateParameters::unset ? footprint : parameters.spacing;
    if (spacing < footprint || spacing > 0xFFFF)
        return refuseTemplate(parameters, "the spacing does not fit the source's channels");
    const std::uint32_t count = parameters.array.cellCount();
    const std::uint32_t parts =
        count == 0 ? 0 : (count + parameters.elementsPerPoint - 1) / parameters.elementsPerPoint;
    if (count == 0 || count > 0xFFFF || parts > maximumTemplateParts)
        return refuseTemplate(parameters, "the element or patch point count is out of range");

    FixtureModel model;
    FixtureModelSpec& spec = model.spec();
    spec.uuid = parameters.uuid;
    model.setNameWithoutLegacySuffix(parameters.name.isEmpty() ? base->spec().name
                                                               : parameters.name);
    spec.modelClass = base->spec().modelClass;
    spec.elementShape = base->spec().elementShape;
    spec.dimmerCurve = base->spec().dimmerCurve;
    spec.setElementSize(templateElementSize(parameters.elementWidth, base->spec().elementWidth),
                        templateElementSize(parameters.elementHeight, base->spec().elementHeight));
    model.setHueTables(base->hueTables());
    model.setManufacturerName(manufacturerName(templateManufacturer));

    const QString elementName =
        parameters.elementName.isEmpty() ? base->spec().displayName(true) : parameters.elementName;
    std::vector<FixtureModelElement> elements;
    std::vector<PatchMapEntry> patchMap;
    spec.geometry.clear();
    CellGridLayout::Iterator cells(parameters.array);
    for (std::uint32_t i = 0; i < count && cells.next(); ++i) {
        const auto part = std::uint16_t(fixtureTemplateElementPart(parameters, i));
        FixtureModelElement element = cell;
        element.name = elementName;
        element.index = std::uint16_t(i);
        element.patchPoints = {PatchPointData(part, std::uint16_t(spacing))};
        // Channels beyond the source's footprint up to the spacing output nothing.
        for (std::uint32_t channel = footprint; channel < spacing; ++channel) {
            ConstChanInfo padding;
            padding.channel = std::uint16_t(channel);
            element.constants.push_back(padding);
        }
        if (!element.hasFlag(FixtureModelElement::Hidden))
            spec.geometry.emplace_back(
                templateCellPosition(cells.column(), spec.elementWidth, parameters.gapHorizontal),
                templateCellPosition(cells.row(), spec.elementHeight, parameters.gapVertical));
        elements.push_back(std::move(element));
        patchMap.emplace_back(part, std::uint16_t(i));
    }
    if (elements.size() != count)
        return refuseTemplate(parameters, "the grid holds fewer cells than elements");
    model.setElements(elements);
    model.setPatchMap(patchMap);
    for (std::uint32_t part = 0; part < parts; ++part)
        model.setPatchGroupName(part, tr("Part %1").arg(part + 1));

    QString message;
    // Checked under a stand-in key, so that no model id is claimed for a model that fails.
    spec.key = FixtureModelKey(templateManufacturer, 0, 0);
    if (!elements.front().validate(&message) || !model.validate(&message))
        return refuseTemplate(parameters, message.toUtf8().constData());

    // Built again from the same template, the type keeps the key it has.
    FixtureModelKey key;
    if (const ModelEntry* entry =
            parameters.uuid.isNull() ? nullptr : findEntryByUuid(parameters.uuid))
        for (const LibrarySource source :
             {FixtureLibraryTypes::Project, FixtureLibraryTypes::Template}) {
            const auto found = entry->records.find(source);
            if (found != entry->records.end()) {
                key = found->second.model.spec().key;
                break;
            }
        }
    if (!key.isValid()) {
        const std::uint32_t id = claimModelId(m_templateModelIds, FixtureModelKey::anyModel);
        key = FixtureModelKey(templateManufacturer, std::uint16_t(id),
                              id < FixtureModelKey::anyModel ? 0 : FixtureModelKey::anyMode);
    }
    spec.key = key;
    return model;
}

void FixtureLibrary::addTemplateModel(const FixtureModel& model, const QString& filePath)
{
    addModel(model, FixtureLibraryTypes::Template, filePath);
    rebuildLibraryModel();
}

bool FixtureLibrary::addTemplate(const FixtureTemplateParameters& parameters,
                                 const QString& filePath)
{
    const std::optional<FixtureModel> model = buildTemplateModel(parameters);
    if (!model)
        return false;
    addTemplateModel(*model, filePath);
    return true;
}
