// The station kind of touch-screen models (device types below 100: the wall screens and the
// phone app). Besides the station fields it holds the configuration of the interface the screen
// shows: the theme and its skins (and which tag selects which skin), the page sets, custom titles
// of the project pages, the welcome page's images, the access code, and a few device and
// simulation options. Kept in typed array 50 with the other stations.
//
// A new station has no access code: requiring one needs a code of 4 to 8 decimal digits first.
// The code is stored as its number and its digit count, so leading zeros survive.
#pragma once

#include "model/interface/page_set.h"
#include "model/interface/touch_types.h"
#include "model/station.h"
#include "model/touch_station_image.h"

#include <boost/dynamic_bitset.hpp>

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class TouchStation : public Station
{
public:
    using ThemeKey = std::pair<QUuid, unsigned int>;
    using TaggedSkins = std::map<std::uint32_t, Touch::SkinId>;
    using PageNames = std::map<std::uint8_t, QString>;
    using Images = std::map<std::uint8_t, TouchStationImage>;
    using Bits = boost::dynamic_bitset<std::uint64_t>;

    static int staticTypeCode() { return 454; }
    static constexpr int minimumAccessCodeDigits = 4;
    static constexpr int maximumAccessCodeDigits = 8;
    // Whether a text is a usable access code: 4 to 8 decimal digits.
    static bool isValidAccessCode(const QString& code);

    const std::vector<PageSet>& pageSets() const { return m_pageSets; }
    void setPageSets(const std::vector<PageSet>& pageSets) { m_pageSets = pageSets; }

    ThemeKey getTheme() const { return m_theme; }
    void setTheme(const ThemeKey& theme) { m_theme = theme; }
    Touch::SkinId getDefaultSkin() const { return m_defaultSkin; }
    void setDefaultSkin(Touch::SkinId skin) { m_defaultSkin = skin; }
    std::uint32_t getSkinTagSetId() const { return m_skinTagSetId; }
    void setSkinTagSetId(std::uint32_t tagSetId) { m_skinTagSetId = tagSetId; }
    // Tag id -> the skin used while the tag is active.
    const TaggedSkins& taggedSkins() const { return m_taggedSkins; }
    void setTaggedSkins(const TaggedSkins& skins) { m_taggedSkins = skins; }

    bool getWakeOnProximityDetection() const { return m_wakeOnProximityDetection; }
    void setWakeOnProximityDetection(bool wake) { m_wakeOnProximityDetection = wake; }

    bool getAccessCodeRequired() const { return m_accessCodeRequired; }
    // Requiring the code takes effect only while the station holds a valid code; answers
    // whether the flag now has the asked value.
    bool setAccessCodeRequired(bool required);
    // The same as a plain setter, for the undo commands that write the flag.
    void applyAccessCodeRequired(bool required) { setAccessCodeRequired(required); }
    bool hasAccessCode() const { return m_accessCodeDigits > 0; }
    // The code with its leading zeros; empty when the station has none.
    QString getAccessCode() const;
    // Stores the text's number and length (a text that is no number stores 0). An empty text
    // removes the code and with it the requirement.
    void setAccessCode(const QString& code);

    bool isSettingsShortcutVisible() const { return m_settingsShortcutVisible; }
    void setSettingsShortcutVisible(bool visible) { m_settingsShortcutVisible = visible; }
    Touch::TagSetDisplayMode getTagSetDisplayMode() const { return m_tagSetDisplayMode; }
    void setTagSetDisplayMode(Touch::TagSetDisplayMode mode) { m_tagSetDisplayMode = mode; }
    // Tag set id -> hidden from the Tags page (a set bit hides the tag set; a new station
    // shows every tag set). The accessor names are kept from older code.
    const Bits& visibleTagSets() const { return m_visibleTagSets; }
    void setVisibleTagSets(const Bits& tagSets) { m_visibleTagSets = tagSets; }
    bool allowsMobilePairing() const { return m_mobilePairingAllowed; }
    void setMobilePairingAllowed(bool allowed) { m_mobilePairingAllowed = allowed; }
    Touch::Orientation getSimulationOrientation() const { return m_simulationOrientation; }
    void setSimulationOrientation(Touch::Orientation orientation)
    {
        m_simulationOrientation = orientation;
    }
    bool simulationUsesPhysicalOrientation() const { return m_simulationUsesPhysicalOrientation; }
    void setSimulationUsesPhysicalOrientation(bool physical)
    {
        m_simulationUsesPhysicalOrientation = physical;
    }

    // Project page template (200-204) -> the custom title; holds no empty title.
    PageNames getPageNames() const { return m_pageNames; }
    // Replaces the titles, leaving out every empty one.
    void setPageNames(const PageNames& names);

    const Images& images() const { return m_images; }
    void setImages(const Images& images) { m_images = images; }
    // A missing slot reads as a null id and an empty path; the setters create it.
    QUuid getImageResource(std::uint8_t slot) const;
    void setImageResource(std::uint8_t slot, const QUuid& resourceId);
    QString getImagePath(std::uint8_t slot) const;
    void setImagePath(std::uint8_t slot, const QString& path);

    // Carried values: loaded, copied and saved unchanged.
    std::uint8_t reservedLevel() const { return m_reservedLevel; }
    void setReservedLevel(std::uint8_t level) { m_reservedLevel = level; }
    bool reservedFlag() const { return m_reservedFlag; }
    void setReservedFlag(bool flag) { m_reservedFlag = flag; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TouchStation* clone() const override;

private:
    void readSkins(InStream& in);
    void readLaterFields(InStream& in);

    std::vector<PageSet> m_pageSets;
    Touch::SkinId m_defaultSkin = Touch::noSkin;
    std::uint32_t m_skinTagSetId = Archive::INVALID_OBJECT;
    TaggedSkins m_taggedSkins;
    std::uint8_t m_reservedLevel = 127;
    bool m_reservedFlag = false;
    bool m_wakeOnProximityDetection = false;
    bool m_accessCodeRequired = false;
    std::int32_t m_accessCodeValue = 0;
    std::int32_t m_accessCodeDigits = 0;
    ThemeKey m_theme{QUuid(), 0xFFFFFFFFu};
    PageNames m_pageNames;
    Images m_images;
    bool m_mobilePairingAllowed = true;
    Touch::Orientation m_simulationOrientation = Touch::Orientation::Landscape;
    bool m_simulationUsesPhysicalOrientation = true;
    bool m_settingsShortcutVisible = true;
    Touch::TagSetDisplayMode m_tagSetDisplayMode = Touch::TagSetDisplayMode::Popover;
    Bits m_visibleTagSets;
};

template <> inline Archive::ArrayId getArrayIdForType<TouchStation>()
{
    return 50;
}
