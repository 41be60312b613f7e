// One lighting fixture of the project: the unit the user numbers, names, patches, groups and
// programs. It names a `FixtureModel` (typed array 34) and owns one `FixtureElement` (typed
// array 3) per element definition of that model; drawings of it on the plan are fixture
// instances. Besides the model it carries the settings of the installed unit: the patch map, a
// maximum intensity, pan and tilt inversion and exchange, a dimmer curve, RDM UIDs, DALI
// settings and its place in the effect order. Kept in typed array 2.
//
// The operations that look up models and elements go to the current default database; those
// that change other objects run inside the caller's edit transaction.
#pragma once

#include "model/dali_fixture_properties.h"
#include "model/dimmer_curve_id.h"
#include "model/patch_map_entry.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class FixtureModel;

class Fixture : public Archive::ObjectBase
{
public:
    static constexpr std::uint32_t fullIntensity = 0x10000;
    static constexpr std::uint8_t notDali = 255;

    static int staticTypeCode() { return 120; }
    // A percentage as a 16.16 fraction, rounded to nearest.
    static std::uint32_t intensityFromPercent(std::uint32_t percent);

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    QString getUserName() const { return m_userId.name(); }
    void setUserName(const QString& name) { m_userId.setName(name); }
    std::uint32_t fixtureModelId() const { return m_fixtureModelId; }
    // Only the reference: elements, patch map and DALI kind stay (the fix-ups of fixtures that
    // carried their own model).
    void setFixtureModelId(std::uint32_t fixtureModelId) { m_fixtureModelId = fixtureModelId; }
    const std::vector<std::uint32_t>& elementIds() const { return m_elementIds; }
    const std::vector<std::uint32_t>& visibleElementIds() const { return m_visibleElementIds; }
    const std::vector<PatchMapEntry>& patchMap() const { return m_patchMap; }
    void setPatchMap(const std::vector<PatchMapEntry>& patchMap) { m_patchMap = patchMap; }
    std::uint32_t maximumIntensity() const { return m_maximumIntensity; }
    void setMaximumIntensity(std::uint32_t fraction) { m_maximumIntensity = fraction; }
    void setMaximumIntensityPercent(std::uint32_t percent);
    bool invertPan() const { return m_invertPan; }
    void setInvertPan(bool invert) { m_invertPan = invert; }
    bool invertTilt() const { return m_invertTilt; }
    void setInvertTilt(bool invert) { m_invertTilt = invert; }
    bool swapPanTilt() const { return m_swapPanTilt; }
    void setSwapPanTilt(bool swap) { m_swapPanTilt = swap; }
    DimmerCurveId getDimmerCurve() const { return DimmerCurveId(m_dimmerCurve); }
    void setDimmerCurve(DimmerCurveId curve) { m_dimmerCurve = curve; }
    const std::vector<std::uint64_t>& rdmUids() const { return m_rdmUids; }
    std::uint8_t daliType() const { return m_daliType; }
    void setDaliType(std::uint8_t type) { m_daliType = type; }
    const DaliFixtureProperties& daliProperties() const { return m_daliProperties; }
    void setDaliProperties(const DaliFixtureProperties& properties);
    std::uint32_t effectOrder() const { return m_effectOrder; }
    void setEffectOrder(std::uint32_t place) { m_effectOrder = place; }

    // Gives a new fixture its model: DALI kind, name, patch map, dimmer curve and one new
    // element object per element definition (added inside the caller's transaction).
    void setModel(std::uint32_t fixtureModelId);
    // Switches to a model of the same element structure, keeping the element objects (their
    // range names are cleared) and a name the user gave.
    void changeModel(std::uint32_t fixtureModelId);
    // Takes over another fixture's name and settings (and its elements' range names).
    void copyPropertiesFrom(const Fixture& source);

    // The fixture's key as a group member.
    std::uint32_t packedKey() const;
    // The position of an element id in `elementIds`, -1 when absent.
    int indexOf(std::uint32_t elementId) const;
    // The offset of a visible element's cell in the fixture's drawing; (0, 0) otherwise.
    std::pair<std::int32_t, std::int32_t> elementPosition(std::uint32_t elementId) const;
    // The channels before the element in the fixture's layout, in one patch group or all (-1);
    // -1 when the element is not the fixture's. With the committed model, or the calling
    // thread's current one.
    int channelOffset(std::uint32_t elementId, int patchGroup) const;
    int currentChannelOffset(std::uint32_t elementId, int patchGroup) const;
    // The same for a fixture looked up by id (committed, or as the calling thread sees it);
    // -1 when the fixture is absent.
    static int channelOffsetOf(std::uint32_t fixtureId, std::uint32_t elementId, int patchGroup);
    static int currentChannelOffsetOf(std::uint32_t fixtureId, std::uint32_t elementId,
                                      int patchGroup);

    void addRdmUid(std::uint64_t uid);
    void removeRdmUid(std::uint64_t uid);
    bool hasRdmUid(std::uint64_t uid) const;

    // The patch groups of the committed model's footprint, in its order.
    std::vector<std::uint64_t> patchGroups() const;
    bool hasSinglePatchGroup() const;
    bool isOrlumeModel() const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Fixture* clone() const override;

private:
    int channelOffsetIn(const FixtureModel* model, std::uint32_t elementId, int patchGroup) const;
    void applyModel(const FixtureModel& model);
    void readLegacySpec(InStream& in, bool& daliBlockFollows);
    void readLegacyTexts(InStream& in);
    void readDaliSettings(InStream& in, bool& daliBlockFollows);

    UserObjectId m_userId;
    std::uint32_t m_fixtureModelId = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> m_elementIds;
    std::vector<std::uint32_t> m_visibleElementIds;
    std::vector<PatchMapEntry> m_patchMap;
    std::uint32_t m_maximumIntensity = fullIntensity;
    bool m_invertPan = false;
    bool m_invertTilt = false;
    bool m_swapPanTilt = false;
    std::uint16_t m_dimmerCurve = DimmerCurveLinear;
    std::vector<std::uint64_t> m_rdmUids;
    std::uint8_t m_daliType = notDali;
    DaliFixtureProperties m_daliProperties;
    std::uint32_t m_effectOrder = 0xFFFFFFFFu;
};

template <> inline Archive::ArrayId getArrayIdForType<Fixture>()
{
    return 2;
}
