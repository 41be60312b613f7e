// One networked unit that works for a controller without being one: remote I/O units (MUV 80,
// 44 and 08), button panels (HJU, HJV), the extension unit (YGN), the audio and timecode unit
// (MUV A), DALI units (MUV D, MUV D4), Ethernet-DMX nodes (FQW 20, FQW 10, MUV G4), the touch
// screens that show a touch station (GNV5, GNV8, ZAZO) and the touch panel stations (WKQ, WKQ 5,
// WKQ 8). It is found on the network by its key (device type and number) or, when the number is
// above its type's maximum, by its serial number, and belongs to one controller. Universes name
// it by object id; network and device views, device helpers, DALI control, touch stations, the
// usage tracker and the controller script API read it. Kept in typed array 20.
//
// The common fields come first, then one record whose layout depends on the device type.
// Type-specific accessors test the type first: a getter answers the neutral value (0, false,
// 0xFFFFFFFF for ids and addresses, an empty entry) for types without the field, and a setter
// does nothing for them. Values that no part of the program interprets are carried: loaded,
// copied and saved unchanged.
#pragma once

#include "model/rd_key.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QSize>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

class RemoteDevice : public Archive::ObjectBase
{
public:
    static constexpr std::size_t ioChannelCount = 8;
    static constexpr std::size_t maxButtonCount = 16;
    static constexpr std::size_t maxDaliInterfaceCount = 4;
    static constexpr std::uint32_t noId = 0xFFFFFFFFu;
    static constexpr std::uint32_t noIpAddress = 0xFFFFFFFFu;
    // The SDI port format shown as "UltraDMX".
    static constexpr std::uint8_t ultraDmxFormat = 11;

    // The settings of one I/O channel. For an input, channelType is the input kind (0 analog,
    // 1 digital, 2 contact closure) and the thresholds are switching levels in tenths of a volt.
    struct IoChannel
    {
        std::uint8_t channelType = 0;
        std::uint8_t lowThreshold = 0;
        std::uint8_t highThreshold = 0;

        bool operator==(const IoChannel& other) const
        {
            return channelType == other.channelType && lowThreshold == other.lowThreshold &&
                   highThreshold == other.highThreshold;
        }
        bool operator!=(const IoChannel& other) const { return !(*this == other); }
    };

    // The two carried values of one button of a button panel.
    struct ButtonEntry
    {
        std::uint8_t byte1 = 0;
        std::uint8_t byte2 = 0;

        bool operator==(const ButtonEntry& other) const
        {
            return byte1 == other.byte1 && byte2 == other.byte2;
        }
        bool operator!=(const ButtonEntry& other) const { return !(*this == other); }
    };

    static int staticTypeCode() { return 166; }

    // The registry's device: key {255, 0}, no controller, serial number index 0 empty and the
    // per-type data all zero.
    RemoteDevice();
    // A device of the key's type and number with that type's defaults.
    explicit RemoteDevice(const RDKey& key);

    // The highest device number a type is addressed by: 0 for the touch screens and touch
    // panels, 4 for MUV G4 and MUV D4, 15 otherwise.
    static std::uint8_t maxDeviceNumberForType(std::uint8_t deviceType);

    const RDKey& key() const { return m_key; }
    std::uint8_t deviceType() const { return m_key.deviceType; }
    std::uint8_t deviceNumber() const { return m_key.deviceNumber; }
    void setDeviceNumber(std::uint8_t number) { m_key.deviceNumber = number; }
    // Turns one touch panel type (116-118) into another; nothing for any other pair of types.
    void setTouchPanelType(std::uint8_t deviceType);

    std::uint32_t controllerId() const { return m_controllerId; }
    void setControllerId(std::uint32_t controllerId) { m_controllerId = controllerId; }
    const QString& name() const { return m_name; }
    // Every line feed of the name becomes a space.
    void setName(const QString& name);

    // Serial numbers by index; index 0 is the device's own and is always present.
    const std::map<std::uint32_t, QString>& serialNumbers() const { return m_serialNumbers; }
    QString serialNumber(std::uint32_t index) const;
    void setSerialNumber(const QString& serialNumber, std::uint32_t index);
    // Index 0 keeps its entry with an empty number; other indexes are erased.
    void clearSerialNumber(std::uint32_t index);
    // Leaves {0: empty}.
    void resetSerialNumbers();
    // Touch screens and touch panels always, other devices when their number is above the
    // maximum of their type.
    bool usesSerialNumberAddressing() const;

    bool isIoUnit() const;
    bool isButtonPanel() const;
    bool isMuvA() const;
    bool isDmxNode() const;
    bool isGnvScreen() const;
    bool isWkqPanel() const;
    bool isTouchDevice() const;

    // I/O units (101-103). Inputs come first among the channels.
    std::uint8_t ioMode() const;
    void setIoMode(std::uint8_t mode);
    std::uint32_t ioWord() const;
    void setIoWord(std::uint32_t word);
    std::uint8_t ioByte1() const;
    void setIoByte1(std::uint8_t value);
    std::uint8_t ioByte2() const;
    void setIoByte2(std::uint8_t value);
    std::uint8_t ioByte3() const;
    void setIoByte3(std::uint8_t value);
    IoChannel ioChannel(std::size_t index) const;
    void setIoChannel(std::size_t index, const IoChannel& channel);
    // Below 8 on a MUV 80 and below 4 on a MUV 44.
    bool hasInput(std::uint32_t index) const;
    // The first flag exists on 101 and 102, the other three on 101-103.
    bool ioFlag1() const;
    void setIoFlag1(bool flag);
    bool ioFlag2() const;
    void setIoFlag2(bool flag);
    bool ioFlag3() const;
    void setIoFlag3(bool flag);
    bool ioFlag4() const;
    void setIoFlag4(bool flag);
    // On 101, 102 and the button panels.
    std::uint16_t wordA() const;
    void setWordA(std::uint16_t word);
    std::uint16_t wordB() const;
    void setWordB(std::uint16_t word);

    // Button panels: 8 buttons on a HJU (104), 16 on a HJV (107).
    std::uint8_t panelMode() const;
    void setPanelMode(std::uint8_t mode);
    std::size_t buttonCount() const;
    ButtonEntry buttonEntry(std::uint32_t index) const;
    void setButtonEntry(std::uint32_t index, const ButtonEntry& entry);

    // MUV A (105). Input mode 1 is the audio input, 2 a second timecode input; the bus codes
    // name audio buses (200-203) and timecode buses (100-111), 0 none.
    std::uint8_t inputMode() const;
    void setInputMode(std::uint8_t mode);
    std::uint8_t audioBandCount() const;
    void setAudioBandCount(std::uint8_t count);
    std::uint8_t audioSetting2() const;
    void setAudioSetting2(std::uint8_t value);
    std::uint8_t audioSetting3() const;
    void setAudioSetting3(std::uint8_t value);
    bool audioFlag() const;
    void setAudioFlag(bool flag);
    std::uint8_t inputBus() const;
    void setInputBus(std::uint8_t bus);
    std::uint8_t timecodeBus() const;
    void setTimecodeBus(std::uint8_t bus);

    // DALI units: one interface on a MUV D (106), four on a MUV D4 (115), each the object id of
    // a DALI interface or 0xFFFFFFFF.
    std::size_t daliInterfaceCount() const;
    std::uint32_t daliInterfaceId(std::uint32_t index) const;
    void setDaliInterfaceId(std::uint32_t index, std::uint32_t id);
    bool usesDaliInterface(std::uint32_t id) const;

    // Ethernet-DMX nodes (109, 110, 114): port mode 0 carries DMX universes, any other value SDI
    // universes; the SDI format decides the port text.
    std::uint8_t portMode() const;
    void setPortMode(std::uint8_t mode);
    std::uint8_t sdiFormat() const;
    void setSdiFormat(std::uint8_t format);
    // The port kind of an SDI port in universe texts: "UltraDMX" for format 11, else "SDI".
    QString sdiFormatText() const;
    bool getFqwHoldLastLookEnabled() const;
    void setFqwHoldLastLookEnabled(bool enabled);

    // Touch screens (111-113): the touch station shown.
    std::uint32_t stationId() const;
    void setStationId(std::uint32_t stationId);

    // Touch panels (116-118). The address is given and answered with its first octet most
    // significant; it is stored in network order.
    std::uint8_t panelByte1() const;
    void setPanelByte1(std::uint8_t value);
    std::uint8_t panelByte2() const;
    void setPanelByte2(std::uint8_t value);
    std::uint32_t panelWord1() const;
    void setPanelWord1(std::uint32_t value);
    std::uint32_t panelWord2() const;
    void setPanelWord2(std::uint32_t value);
    bool panelFlag1() const;
    void setPanelFlag1(bool flag);
    bool panelFlag2() const;
    void setPanelFlag2(bool flag);
    std::uint32_t ipAddress() const;
    void setIpAddress(std::uint32_t address);
    bool hasIpAddress() const;

    // The screen of the type, invalid for types without one.
    QSize screenSize() const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    RemoteDevice* clone() const override;

private:
    // Every field of every per-type record; the type decides which of them the device has. The
    // flags stored as bytes keep the byte as read.
    struct TypeRecord
    {
        std::uint8_t ioMode = 0;
        std::uint32_t ioWord = 0;
        std::uint8_t ioByte1 = 0;
        std::uint8_t ioByte2 = 0;
        std::uint8_t ioByte3 = 0;
        std::array<IoChannel, ioChannelCount> channels{};
        std::uint16_t wordA = 0;
        std::uint16_t wordB = 0;
        bool ioFlag1 = false;
        bool ioFlag2 = false;
        bool ioFlag3 = false;
        bool ioFlag4 = false;
        std::uint8_t panelMode = 0;
        std::array<ButtonEntry, maxButtonCount> buttons{};
        std::uint8_t inputMode = 0;
        std::uint8_t audioBandCount = 0;
        std::uint8_t audioSetting2 = 0;
        std::uint8_t audioSetting3 = 0;
        std::uint8_t audioFlag = 0;
        std::uint8_t inputBus = 0;
        std::uint8_t timecodeBus = 0;
        std::array<std::uint32_t, maxDaliInterfaceCount> daliInterfaceIds{};
        std::uint8_t portMode = 0;
        std::uint8_t sdiFormat = 0;
        std::uint8_t fqwHoldLastLookEnabled = 0;
        std::uint32_t stationId = 0;
        std::uint32_t storedIpAddress = 0;
        std::uint8_t panelByte1 = 0;
        std::uint8_t panelByte2 = 0;
        std::uint32_t panelWord1 = 0;
        std::uint32_t panelWord2 = 0;
        std::uint8_t panelFlag1 = 0;
        std::uint8_t panelFlag2 = 0;
    };

    void applyTypeDefaults();
    bool hasIoWords() const;
    void readSerialNumbers(InStream& in);
    void readTypeRecord(InStream& in);
    void readIoRecord(InStream& in);
    void readMuvARecord(InStream& in);
    void readDmxNodeRecord(InStream& in);
    void writeTypeRecord(OutStream& out) const;

    RDKey m_key;
    std::uint32_t m_controllerId = noId;
    QString m_name;
    std::map<std::uint32_t, QString> m_serialNumbers;
    TypeRecord m_record;
};

template <> inline Archive::ArrayId getArrayIdForType<RemoteDevice>()
{
    return 20;
}
