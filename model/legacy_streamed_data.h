// The collector into which the readers of older archives put what the current model keeps
// elsewhere, keyed by the id of the object being read; the project fix-ups convert it after the
// load. A load hands one collector to every reader through stream context value 2 as a QVariant
// holding a std::shared_ptr<LegacyStreamedData>; context value 0 holds the object id. A later
// value under the same key replaces an earlier one; element record lists grow instead.
#pragma once

#include "archive/in_stream.h"
#include "model/background_element.h"
#include "model/dali_el.h"
#include "model/fixture_model_element.h"
#include "model/fixture_model_spec.h"
#include "model/legacy_adjustment_record.h"
#include "model/legacy_controller_kind_record.h"
#include "model/legacy_dali_patch_entry.h"
#include "model/legacy_element_record.h"
#include "model/legacy_pass_through_bus.h"
#include "model/legacy_theme_images.h"
#include "model/pixture.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class LegacyStreamedData
{
public:
    static constexpr int staticTypeCode() { return 129; }
    // The stream context slots the loaders fill.
    static constexpr int objectIdSlot = InStream::ObjectIdKey;
    static constexpr int legacyDataSlot = InStream::LoadContextKey;

    // The collector of the stream being read, null when the stream carries none.
    static std::shared_ptr<LegacyStreamedData> fromStream(const InStream& in);
    // The object id being read (0 when the stream has no id).
    static std::uint32_t objectIdOf(const InStream& in);
    // A collector as the stream context holds it.
    static QVariant toVariant(const std::shared_ptr<LegacyStreamedData>& data);
    // Puts a collector into a stream's context.
    static void attachTo(InStream& in, const std::shared_ptr<LegacyStreamedData>& data);

    // Fixtures whose archive stores DALI settings in the old form.
    void addDaliFixture(std::uint32_t fixtureId) { daliFixtures.insert(fixtureId); }
    bool isDaliFixture(std::uint32_t fixtureId) const { return daliFixtures.count(fixtureId) != 0; }

    std::set<std::uint32_t> daliFixtures;
    // Fixture id -> the model header (FixtureModelSpec) old fixtures carried themselves.
    std::map<std::uint32_t, FixtureModelSpec> embeddedModelSpecs;
    // Fixture id -> the text entries of that embedded model.
    std::map<std::uint32_t, std::map<std::uint32_t, QString>> fixtureTexts;
    // Fixture element id -> the element definition old elements carried themselves.
    std::map<std::uint32_t, FixtureModelElement> embeddedElementDefinitions;
    // Object id -> the u16 values of an old element definition.
    std::map<std::uint32_t, std::vector<std::uint16_t>> elementDefinitionValues;

    // Controllers of older archives.
    // Controller id -> the stored values of a controller of kind 6, 8 or 9.
    std::map<std::uint32_t, LegacyControllerKindRecord> controllerKindRecords;
    // (controller id, bus number 1 or 2) -> a pass-through bus kept in the controller record.
    std::map<std::pair<std::uint32_t, std::uint32_t>, LegacyPassThroughBus> passThroughBuses;

    // Layout background images of archives before version 303, keyed by (typed array number,
    // object id) of the layout read; the array number is stream context value 1.
    static constexpr int arrayIdSlot = InStream::ArrayIdKey;
    static std::uint32_t arrayIdOf(const InStream& in);
    using ArrayObjectKey = std::pair<std::uint32_t, std::uint32_t>;
    // Versions 13 to 61: an image id and a flag.
    struct LegacyBackgroundImage
    {
        std::uint32_t imageId = 0xFFFFFFFFu;
        std::uint8_t flag = 0;
    };
    std::map<ArrayObjectKey, LegacyBackgroundImage> layoutBackgroundImages;
    // Versions 62 to 302: the image as a background element.
    std::map<ArrayObjectKey, BackgroundElement> layoutBackgroundElements;

    // KiNET power supplies, pixture containers and adjustments of older archives.
    // Power-supply id -> the old type value that archives up to version 99 store in place of
    // the type.
    std::map<std::uint32_t, std::int32_t> kinetPowerSupplyTypes;
    // Pixture-container id -> the pixture table of an archive before version 72, by legacy
    // index; indexes past the list hold default records.
    std::map<std::uint32_t, std::vector<Pixture>> legacyPixtures;
    // Adjustments of archives before version 174 whose mask the fix-ups rebuild (the adjustment
    // bit set).
    std::set<std::uint32_t> adjustmentMaskRebuilds;

    // Media clips, web interface pages and DALI patch lists of older archives.
    // Media-clip id -> the media id that archives from version 15 to 61 store in place of the
    // resource.
    std::map<std::uint32_t, std::uint32_t> legacyMediaIds;
    // Whether the web interface properties of an archive before version 369 carried pages of a
    // custom web interface.
    bool legacyWebInterfaceFiles = false;
    // DALI-interface id -> the patch list of an archive up to version 363, by short address.
    std::map<std::uint32_t, std::vector<LegacyDaliPatchEntry>> daliPatchLists;

    // Values of older static scenes, trigger actions, patches and adjustments.
    // Static-scene id -> the per-fixture DALI values of archives 92 to 501.
    std::map<std::uint32_t, std::map<std::uint32_t, DaliEl>> staticSceneDaliValues;
    // Trigger-action id -> the interface page that set-page actions of archives from version 5
    // to 58 (and 62, 63) store in place of the page number.
    std::map<std::uint32_t, std::uint32_t> actionInterfacePages;
    // Trigger-action id -> the composition that content-target actions of archives up to
    // version 84 store in place of the composition number.
    std::map<std::uint32_t, std::uint32_t> actionCompositions;
    // Trigger-action id (type 10) -> the trigger number of archives up to version 532.
    std::map<std::uint32_t, std::uint16_t> actionTriggerNumbers;
    // Fixture-element id -> the patch entries archives up to version 361 store with the element,
    // in set order.
    std::map<std::uint32_t, std::vector<LegacyElementRecord>> elementPatchEntries;
    // (controller id, key) -> an adjustment that a video controller of an archive from version
    // 62 to 171 kept in its own record.
    std::map<ArrayObjectKey, LegacyAdjustmentRecord> legacyAdjustments;

    // Interface-theme id -> the images that archives up to version 694 store in the theme.
    std::map<std::uint32_t, LegacyThemeImages> themeImages;

    // Members no fix-up reads; they keep what the readers put there.
    std::map<std::uint32_t, QVariant> unreadMap3;
    std::map<std::uint32_t, QVariant> unreadMap8;
    std::uint32_t unreadWord = 0;
    std::map<std::uint32_t, QVariant> unreadEndMap1;
    std::map<std::uint32_t, QVariant> unreadEndMap2;
    std::map<std::uint32_t, QVariant> unreadEndMap3;

    // Whether every member is empty (the word 0), as after reading a current archive.
    bool isEmpty() const;
};

Q_DECLARE_METATYPE(std::shared_ptr<LegacyStreamedData>)
