// One fixture type in one mode as the project holds it: the header (key, identity, size and
// shape), the element definitions with their parameters and channels, the patch map, the names
// of the patch groups and the hue tables. Kept in typed array 34; every fixture names its model
// by object id. The patch group footprint is cached and rebuilt after the elements change.
#pragma once

#include "model/fixture_model_element.h"
#include "model/fixture_model_spec.h"
#include "model/hue_table.h"
#include "model/patch_map_entry.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class FunctionLookup;

class FixtureModel : public Archive::ObjectBase
{
public:
    // (patch group, channels) in order of first appearance.
    using GroupFootprint = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

    static int staticTypeCode() { return 230; }

    const FixtureModelSpec& spec() const { return m_spec; }
    FixtureModelSpec& spec() { return m_spec; }
    void setSpec(const FixtureModelSpec& spec) { m_spec = spec; }
    const QString& manufacturerName() const { return m_manufacturerName; }
    void setManufacturerName(const QString& name) { m_manufacturerName = name; }
    const std::vector<FixtureModelElement>& elements() const { return m_elements; }
    // Writable access; the cached footprint is rebuilt on its next use.
    std::vector<FixtureModelElement>& mutableElements();
    void setElements(const std::vector<FixtureModelElement>& elements);
    const std::vector<PatchMapEntry>& patchMap() const { return m_patchMap; }
    std::vector<PatchMapEntry>& mutablePatchMap() { return m_patchMap; }
    void setPatchMap(const std::vector<PatchMapEntry>& patchMap) { m_patchMap = patchMap; }
    const std::map<std::uint32_t, QString>& patchGroupNames() const { return m_patchGroupNames; }
    void setPatchGroupNames(const std::map<std::uint32_t, QString>& names);
    // Inserts or replaces the name of one patch group.
    void setPatchGroupName(std::uint32_t group, const QString& name);
    const std::vector<HueTable>& hueTables() const { return m_hueTables; }
    std::vector<HueTable>& mutableHueTables() { return m_hueTables; }
    void setHueTables(const std::vector<HueTable>& tables) { m_hueTables = tables; }
    const QUuid& extraUuid() const { return m_extraUuid; }
    void setExtraUuid(const QUuid& uuid) { m_extraUuid = uuid; }
    const QString& extraText2() const { return m_extraText2; }
    void setExtraText2(const QString& text) { m_extraText2 = text; }
    // When the library read the definition: its file's last change in seconds since the epoch.
    // Not stored with the project.
    std::int64_t fileTime() const { return m_fileTime; }
    void setFileTime(std::int64_t seconds) { m_fileTime = seconds; }

    // The header's name, without a trailing " (Legacy)".
    void setNameWithoutLegacySuffix(const QString& name);

    // The check of a model read from a definition: name, class, key, elements, geometry, patch
    // map, size and shape, first failing rule wins. False with its message; on success the first
    // patch point of each element takes the patch group of its patch map entry and the message
    // is left as it was.
    bool validate(QString* message);

    // Footprints and highlight bytes over all elements.
    const GroupFootprint& patchGroupFootprint() const;
    QString patchGroupName(std::uint32_t group) const;
    int footprint(int group, bool withConstants) const;
    // FixtureModelElement::patchGroupChannels summed over the elements.
    std::uint32_t patchGroupChannels(int group, bool all) const;
    // Each element writes its bytes after the previous element's; answers the total.
    int highlightBytes(int group, std::uint8_t* buffer, int length) const;
    // Whether the element count or any element's patch points differ.
    bool hasDifferentPatchLayout(const FixtureModel& other) const;
    // The patch group footprint of a single-element model that is not a DALI model, else empty.
    GroupFootprint singleElementFootprint() const;
    // Whether fixture templates can copy the model: not a DALI model, one element, one patch
    // group.
    bool isTemplateSource() const;

    // Queries over the elements.
    bool hasFunction(std::uint32_t function) const;
    bool hasColourMixing() const;
    bool hasNonColourFunctions() const;
    bool hasColourMixingOrHueTables() const;
    bool hasVirtualIntensity() const;
    bool hasColourMixedIntensity() const;
    // Whether the Intensity of the first element with one, in the leading run of elements that
    // added virtual parameters only for colour, is a real parameter.
    bool leadingIntensityIsReal() const;
    bool hasNoColourWheel() const;
    // 255 for a model that is not a DALI model, else 0 to 3 by its colour functions.
    std::uint8_t daliColourKind() const;
    bool hasHueTable(std::uint32_t function) const;
    QString hueTableName(std::uint32_t function) const;

    // Moves every parameter and hue table to its new function number.
    void remapFunctions(const std::map<std::uint32_t, std::uint32_t>& mapping);
    // Header to defaults, no elements, patch map, group names or hue tables.
    void clearDefinitionData();
    // Turns the colour channels of the first element that mixes red, green, blue and amber or
    // white into hue-table channels (the functions "Hue Table 0", "Hue Table 1", ...). False when
    // a channel cannot be converted; the elements and tables then stay as they were.
    bool convertToHueTables(const FunctionLookup& functions);
    // Whether `convertToHueTables` has an element to convert: a model that is not a DALI model
    // with an element mixing cyan, magenta and yellow without added virtual parameters or
    // tunable white, and with white or amber.
    bool needsLegacyConversion() const { return hueConversionCandidate() >= 0; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    FixtureModel* clone() const override;

private:
    template <class Test> bool anyElement(Test test) const;
    void setHueTableHighlights();
    int hueConversionCandidate() const;
    bool validatePatchMap(QString* message);

    FixtureModelSpec m_spec;
    QString m_manufacturerName;
    std::vector<FixtureModelElement> m_elements;
    std::vector<PatchMapEntry> m_patchMap;
    std::map<std::uint32_t, QString> m_patchGroupNames;
    std::vector<HueTable> m_hueTables;
    QUuid m_extraUuid;
    QString m_extraText2;
    std::int64_t m_fileTime = 0;
    mutable GroupFootprint m_footprintCache;
    mutable bool m_footprintValid = false;
};

template <> inline Archive::ArrayId getArrayIdForType<FixtureModel>()
{
    return 34;
}
