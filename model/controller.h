// One lighting controller of the project: the unit that stores the show, runs it and drives the
// outputs. Its `kind` is the model's device-type code (0 to 10); the fields common to every kind
// come first, then one record whose layout depends on the kind. New controllers are of kind 7;
// the records of kinds 1 to 5 are kept so that projects naming those models load, save and
// convert without loss, and kinds 6, 8 and 9 (old archives only) keep their stored values as
// read. Universes name their controller (typed array 30); pass-through buses belong to the
// controller through its `passThroughBuses` bit set. Kept in typed array 19.
//
// Kind-specific accessors test the kind first: a getter answers a neutral value (0, false, -1
// for ids, 255 for the refresh rate, or the record's default) for kinds without the field, and a
// setter does nothing for them.
#pragma once

#include "model/device_slot.h"
#include "model/gpio_input.h"
#include "model/legacy_controller_kind_record.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QSize>
#include <QString>

#include <boost/dynamic_bitset.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// The device-type code of a controller model.
using HardwareType = std::uint8_t;

class Controller : public Archive::ObjectBase
{
public:
    static constexpr std::size_t gpioInputCount = 8;
    static constexpr std::size_t passThroughBusLimit = 8000;
    using PassThroughBuses = boost::dynamic_bitset<std::uint64_t>;

    static int staticTypeCode() { return 111; }

    Controller();

    // The channel capacities of the models, by kind.
    static std::uint32_t defaultCapacity(HardwareType kind);
    static std::vector<std::uint32_t> capacityChoices(HardwareType kind);
    static std::uint32_t largestCapacity(HardwareType kind);

    HardwareType kind() const { return m_kind; }
    // Changes the model, carrying the network, shared and mode settings over to the new kind's
    // record and giving it the new kind's defaults.
    void setKind(HardwareType kind);
    // Whether this controller may become a controller of kind k.
    bool acceptsKind(HardwareType kind) const;

    std::uint32_t capacity() const { return m_capacity; }
    // Setting 512 on a kind-1 controller also turns DMX mirroring on.
    void setCapacity(std::uint32_t capacity);

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }

    // Device slots; slot 0 always exists.
    const std::map<std::uint32_t, DeviceSlot>& deviceSlots() const { return m_deviceSlots; }
    QString serialNumber(std::uint32_t slot) const;
    void setSerialNumber(std::uint32_t slot, const QString& serialNumber);
    // Kinds 1, 3, 7 and 10 only.
    std::uint16_t vlanTag(std::uint32_t slot) const;
    void setVlanTag(std::uint32_t slot, std::uint16_t tag);
    std::map<std::uint32_t, QString> serialNumbers() const;
    // Every slot takes the serial number of the same slot in the map, or an empty one.
    void applySerialNumbers(const std::map<std::uint32_t, QString>& serialNumbers);
    // Slot 0 loses its serial number and stays; other slots are erased.
    void removeSlot(std::uint32_t slot);
    // Leaves slot 0 alone, with no serial number and no VLAN tag.
    void clearSlots();
    // The lowest slot holding the serial number when the kind matches, else -1.
    int slotOfSerial(HardwareType kind, const QString& serialNumber) const;

    std::uint32_t optionWord() const { return m_optionWord; }
    void setOptionWord(std::uint32_t word) { m_optionWord = word; }
    std::uint32_t serialBaudRate() const { return m_serialBaudRate; }
    void setSerialBaudRate(std::uint32_t rate) { m_serialBaudRate = rate; }
    std::uint8_t serialDataBits() const { return m_serialDataBits; }
    void setSerialDataBits(std::uint8_t bits) { m_serialDataBits = bits; }
    std::uint8_t serialStopBits() const { return m_serialStopBits; }
    void setSerialStopBits(std::uint8_t bits) { m_serialStopBits = bits; }
    std::uint32_t serialParity() const { return m_serialParity; }
    void setSerialParity(std::uint32_t parity) { m_serialParity = parity & 0xFFu; }
    std::uint32_t serialAssignment() const { return m_serialAssignment; }
    void setSerialAssignment(std::uint32_t word) { m_serialAssignment = word; }

    // The settings of input 0 to 7; a zeroed input for other indexes.
    GpioInput gpioInput(std::size_t index) const;
    // Inputs below 8, on kind 7 below 2; nothing otherwise.
    void setGpioInputType(std::size_t index, std::uint8_t type);
    void setGpioInputLow(std::size_t index, std::uint8_t low);
    void setGpioInputHigh(std::size_t index, std::uint8_t high);

    // Bit n set: the pass-through bus with object id n belongs to this controller.
    const PassThroughBuses& passThroughBuses() const { return m_passThroughBuses; }
    void addPassThroughBus(std::uint32_t busId);
    void removePassThroughBus(std::uint32_t busId);
    // Over the buses of the bit set that exist in the current default database.
    bool hasPassThroughInput() const;
    bool hasPassThroughBusNumber(std::uint32_t number) const;

    bool getArtnetUnicastOnly() const { return m_artnetUnicastOnly; }
    void setArtnetUnicastOnly(bool unicastOnly) { m_artnetUnicastOnly = unicastOnly; }
    bool getArtnetPollDisabled() const { return m_artnetPollDisabled; }
    void setArtnetPollDisabled(bool disabled) { m_artnetPollDisabled = disabled; }
    bool getArtnetSync() const { return m_artnetSync; }
    void setArtnetSync(bool enabled) { m_artnetSync = enabled; }
    bool getKinetSync() const { return m_kinetSync; }
    void setKinetSync(bool enabled) { m_kinetSync = enabled; }
    std::uint16_t reservedWord() const { return m_reservedWord; }
    void setReservedWord(std::uint16_t word) { m_reservedWord = word; }

    // Output settings (kinds 1-5, 7 and 10; the alternate-IP flag on 1, 3, 7 and 10).
    std::uint8_t dmxRefreshRate() const;
    void setDmxRefreshRate(std::uint8_t rate);
    bool useAlternateIp() const;
    void setUseAlternateIp(bool use);
    std::uint32_t ipAddress() const;
    void setIpAddress(std::uint32_t address);
    std::uint32_t subnetMask() const;
    void setSubnetMask(std::uint32_t mask);
    // Kind 1 mirrors only at capacity 512; kinds 7 and 10 always may.
    bool isDmxMirrored() const;
    void setDmxMirrored(bool mirrored);

    // Linked objects: a controller (kind 1), a pixel matrix (kind 2), a DALI interface (kinds 3
    // and 7), a pixture container (kinds 4 and 5), a panel object (kind 3).
    std::uint32_t linkedControllerId() const;
    void setLinkedControllerId(std::uint32_t id);
    std::uint32_t pixelMatrixId() const;
    void setPixelMatrixId(std::uint32_t id);
    std::uint32_t daliInterfaceId() const;
    void setDaliInterfaceId(std::uint32_t id);
    std::uint32_t videoPatchId() const;
    void setVideoPatchId(std::uint32_t id);
    std::uint32_t panelObjectId() const;
    void setPanelObjectId(std::uint32_t id);

    // Carried fields of the kind records, persisted without behaviour of their own.
    std::uint16_t sharedWordA() const;
    void setSharedWordA(std::uint16_t word);
    std::uint16_t sharedWordB() const;
    void setSharedWordB(std::uint16_t word);
    bool sharedFlagA() const;
    void setSharedFlagA(bool flag);
    bool sharedFlagB() const;
    void setSharedFlagB(bool flag);
    std::uint8_t modeByte() const;
    void setModeByte(std::uint8_t mode);
    std::uint16_t modeNumber() const;
    void setModeNumber(std::uint16_t number);
    std::uint8_t kind1Byte() const;
    void setKind1Byte(std::uint8_t value);
    std::uint32_t kind1Count() const;
    void setKind1Count(std::uint32_t count);
    bool kind2Flag() const;
    void setKind2Flag(bool flag);
    std::uint32_t serial2BaudRate() const;
    void setSerial2BaudRate(std::uint32_t rate);
    std::uint8_t serial2DataBits() const;
    void setSerial2DataBits(std::uint8_t bits);
    std::uint8_t serial2StopBits() const;
    void setSerial2StopBits(std::uint8_t bits);
    std::uint32_t serial2Parity() const;
    void setSerial2Parity(std::uint32_t parity);
    bool dhcp() const;
    void setDhcp(bool dhcp);
    bool kind45Flag() const;
    void setKind45Flag(bool flag);
    std::int32_t videoA() const;
    void setVideoA(std::int32_t value);
    std::int32_t videoB() const;
    void setVideoB(std::int32_t value);
    std::uint16_t videoC() const;
    void setVideoC(std::uint16_t value);
    std::uint8_t videoD() const;
    void setVideoD(std::uint8_t value);
    std::uint8_t videoPercent() const;
    void setVideoPercent(std::uint8_t percent);
    std::uint8_t videoE() const;
    void setVideoE(std::uint8_t value);
    std::uint8_t videoF() const;
    void setVideoF(std::uint8_t value);
    std::uint8_t videoG() const;
    void setVideoG(std::uint8_t value);
    // Read and written whatever the kind; persisted with the kind-2 record.
    bool videoFlag() const { return m_record.videoFlag; }
    void setVideoFlag(bool flag) { m_record.videoFlag = flag; }
    std::uint16_t videoWidth() const { return m_record.videoWidth; }
    void setVideoWidth(std::uint16_t width) { m_record.videoWidth = width; }
    std::uint16_t videoHeight() const { return m_record.videoHeight; }
    void setVideoHeight(std::uint16_t height) { m_record.videoHeight = height; }
    std::uint8_t panelByteA() const;
    void setPanelByteA(std::uint8_t value);
    std::uint8_t panelByteB() const;
    void setPanelByteB(std::uint8_t value);
    std::uint32_t panelWordA() const;
    void setPanelWordA(std::uint32_t value);
    std::uint32_t panelWordB() const;
    void setPanelWordB(std::uint32_t value);
    std::uint8_t panelFlagA() const;
    void setPanelFlagA(std::uint8_t value);
    std::uint8_t panelFlagB() const;
    void setPanelFlagB(std::uint8_t value);
    bool panelFlagC() const;
    void setPanelFlagC(bool flag);

    // The values of a controller of kind 6, 8 or 9 as its archive stored them.
    const LegacyControllerKindRecord& legacyKindRecord() const { return m_legacyKindRecord; }

    // The screen of the model, invalid when it has none.
    QSize screenSize() const;
    // How many universe pairs the capacity allows: at most 200.
    std::uint32_t universePairLimit() const;
    bool hasPlaybackFeatures() const;
    // How many remote devices and DALI interfaces the model supports.
    std::uint32_t remoteDeviceLimit() const;
    std::uint32_t daliInterfaceLimit() const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Controller* clone() const override;

private:
    // Every field of every kind record; the kind decides which of them the controller has and
    // persists.
    struct KindRecord
    {
        std::uint8_t dmxRefreshRate = 0;
        bool dmxMirrored = false;
        bool useAlternateIp = false;
        std::uint32_t ipAddress = 0;
        std::uint32_t subnetMask = 0;
        std::uint32_t daliInterfaceId = 0;
        std::uint16_t sharedWordA = 0;
        std::uint16_t sharedWordB = 0;
        bool sharedFlagA = false;
        bool sharedFlagB = false;
        std::uint8_t kind1Byte = 0;
        std::uint32_t linkedControllerId = 0;
        std::uint8_t modeByte = 0;
        std::uint16_t modeNumber = 0;
        std::uint32_t kind1Count = 0;
        bool kind2Flag = false;
        std::uint32_t serial2BaudRate = 0;
        std::uint8_t serial2DataBits = 0;
        std::uint8_t serial2StopBits = 0;
        std::uint32_t serial2Parity = 0;
        bool dhcp = false;
        std::uint32_t pixelMatrixId = 0;
        std::int32_t videoA = 0;
        std::int32_t videoB = 0;
        std::uint16_t videoC = 0;
        std::uint8_t videoD = 0;
        std::uint8_t videoPercent = 0;
        bool videoFlag = false;
        std::uint16_t videoWidth = 1920;
        std::uint16_t videoHeight = 1080;
        std::uint8_t videoE = 0;
        std::uint8_t videoF = 0;
        std::uint8_t videoG = 0;
        std::uint8_t panelByteA = 0;
        std::uint8_t panelByteB = 0;
        std::uint32_t panelWordA = 0;
        std::uint32_t panelWordB = 0;
        std::uint8_t panelFlagA = 0;
        std::uint8_t panelFlagB = 0;
        bool panelFlagC = false;
        std::uint32_t panelObjectId = 0;
        bool kind45Flag = false;
        std::uint32_t videoPatchId = 0;
    };
    // What setKind takes over from the old kind's record.
    struct CarriedSettings;

    CarriedSettings carriedSettings() const;
    void fillKindRecord(HardwareType oldKind, const CarriedSettings& carried);
    void resetGpioInputs();
    bool acceptsGpioInput(std::size_t index) const;

    void writeKindRecord(OutStream& out) const;
    void readUserId(InStream& in, std::uint32_t& leadingWord);
    void readDeviceSlots(InStream& in);
    void readOptionWord(InStream& in);
    void readKindRecord(InStream& in, std::uint32_t leadingWord);
    void readKind1Record(InStream& in);
    void readKind2Record(InStream& in);
    void readKind3Record(InStream& in);
    void readKind45Record(InStream& in);
    void readLegacyAdjustments(InStream& in);
    void readKind710Record(InStream& in);
    void readLegacyKindRecord(InStream& in, std::uint32_t leadingWord);
    void readOldNetworkWords(InStream& in, bool withVlanTag);
    void readPassThroughBuses(InStream& in);

    HardwareType m_kind = 0;
    std::uint32_t m_capacity = 512;
    UserObjectId m_userId;
    std::map<std::uint32_t, DeviceSlot> m_deviceSlots;
    std::uint32_t m_optionWord = 0x182;
    std::uint32_t m_serialBaudRate = 38400;
    std::uint8_t m_serialDataBits = 8;
    std::uint8_t m_serialStopBits = 1;
    std::uint32_t m_serialParity = 0;
    std::uint32_t m_serialAssignment = 0xFFFFFFFFu;
    std::array<GpioInput, gpioInputCount> m_gpioInputs;
    KindRecord m_record;
    LegacyControllerKindRecord m_legacyKindRecord;
    PassThroughBuses m_passThroughBuses;
    bool m_artnetUnicastOnly = false;
    bool m_artnetPollDisabled = false;
    bool m_artnetSync = false;
    bool m_kinetSync = false;
    std::uint16_t m_reservedWord = 0;
};

template <> inline Archive::ArrayId getArrayIdForType<Controller>()
{
    return 19;
}

// Whether any controller of the project (the database, 0 for the default one) is a video
// controller (kind 4 or 5).
bool anyVideoController(int dbId = 0);

// The name of a controller as the user sees it: its name, or "Controller" and its number (then
// the defaulted flag, when given, is set); with the number in front when asked; with the model
// name of the brand column in brackets unless the column is 6. Empty for an id that names no
// controller.
QString controllerDisplayName(std::uint32_t controllerId, bool withNumber, int brandColumn,
                              bool* defaulted = nullptr, int dbId = 0);
