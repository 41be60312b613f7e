// Builders and readers of the live data a controller receives: LIVE_OUTPUT frames and their
// end form, the RDM operations 0 to 5, and DALI commands, whose command record counts only its
// significant part in `length`, with the special forms of the kinds that carry texts or small
// values. Readers check the peer's counts against `length`.
#pragma once

#include "network/message/net_message.h"
#include "protocols/rdm_keys.h"

#include <QByteArray>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <utility>

namespace NetMessage {

constexpr int LIVE_OUTPUT_FRAME_SIZE = 587;
constexpr int LIVE_OUTPUT_LENGTH = 28 + LIVE_OUTPUT_FRAME_SIZE;
constexpr int LIVE_OUTPUT_END_LENGTH = 30;
constexpr int DALI_RECORD_SIZE = 519;
constexpr int DALI_TEXT_MAX = 128;
constexpr int RDM_DESCRIPTION_SIZE = 32;

enum RdmOperation : std::uint8_t {
    RDM_DISCOVERY = 0,
    RDM_DEVICE = 1,
    RDM_IDENTIFY = 2,
    RDM_START_ADDRESS = 3,
    RDM_PERSONALITY = 4,
    RDM_DESCRIPTION = 5,
};

// An operation-5 report as it travels: the device, the RDM parameter, the personality when one
// qualifies the text, and the text bytes.
struct RdmDescriptionReport
{
    Rdm::DeviceId device;
    std::uint16_t parameter = 0;
    std::optional<std::uint8_t> personality;
    QByteArray text;
};

// The two bytes that name a DALI interface, as the DALI controller gives them.
struct DaliInterface
{
    std::uint8_t first = 0;
    std::uint8_t second = 0;
};

// frame: the 587-byte live-output frame record, copied as it is.
int buildLiveOutput(Buffer& buffer, const QUuid& project, const char* frame);
int buildLiveOutputEnd(Buffer& buffer, const QUuid& project);
// Whether a LIVE_OUTPUT is the end form.
bool isLiveOutputEnd(const Message& message);
QByteArray liveOutputFrame(const Message& message);

int buildRdmDiscovery(Buffer& buffer, const Rdm::UniverseKey& universe, bool start);
int buildRdmDevice(Buffer& buffer, const Rdm::UniverseKey& universe, const Rdm::DeviceInfo& info);
int buildRdmIdentify(Buffer& buffer, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device,
                     bool on);
// address: 1-based.
int buildRdmStartAddress(Buffer& buffer, const Rdm::UniverseKey& universe,
                         const Rdm::DeviceId& device, std::uint16_t address);
int buildRdmPersonality(Buffer& buffer, const Rdm::UniverseKey& universe,
                        const Rdm::DeviceId& device, std::uint16_t personality);
// The first 32 bytes of the text, zero filled.
int buildRdmDescription(Buffer& buffer, const RdmDescriptionReport& report);
// -1 for another type.
int rdmOperation(const Message& message);
// Operation 1: the universe and the device; a start address above 512 reads as none.
std::optional<std::pair<Rdm::UniverseKey, Rdm::DeviceInfo>> readRdmDevice(const Message& message);
// Operation 5: the report (no personality when byte 29 is not 0) with the text bytes that the
// message holds, at most 32.
std::optional<RdmDescriptionReport> readRdmDescription(const Message& message);

// The significant size of a DALI command record by its kind, never more than the record.
int daliSignificantSize(const char* record);
// record: the 519-byte command record, copied whole; `length` counts its significant part.
int buildDali(Buffer& buffer, DaliInterface interface, const char* record);
// The interface bytes alone.
int buildDaliInterface(Buffer& buffer, DaliInterface interface);
// Kind 18: a value and a text of at most 128 bytes.
int buildDaliText(Buffer& buffer, DaliInterface interface, std::uint8_t value,
                  const QByteArray& text);
// Kind 19: a value, a 32-bit word, a byte and a text of at most 128 bytes.
int buildDaliWordText(Buffer& buffer, DaliInterface interface, std::uint8_t value,
                      std::uint32_t word, std::uint8_t extra, const QByteArray& text);
// Kind 20: two texts of at most 128 bytes each.
int buildDaliTextPair(Buffer& buffer, DaliInterface interface, const QByteArray& first,
                      const QByteArray& second);
// Kind 21: a text of at most 128 bytes and a second one up to the buffer's end.
int buildDaliLongTextPair(Buffer& buffer, DaliInterface interface, const QByteArray& first,
                          const QByteArray& second);
// Kind 22: a 16-bit value (least significant byte first) and a byte.
int buildDaliValue(Buffer& buffer, DaliInterface interface, std::uint16_t value,
                   std::uint8_t extra);
// Kinds 23 and 25: one byte.
int buildDaliByte(Buffer& buffer, DaliInterface interface, std::uint8_t kind, std::uint8_t value);
// Kind 24: a byte and a 16-bit word.
int buildDaliByteWord(Buffer& buffer, DaliInterface interface, std::uint8_t value,
                      std::uint16_t word);
// The record's kind; -1 for another type or the interface-only form.
int daliKind(const Message& message);
// The first text of kinds 18 to 21 and the second of kinds 20 and 21; empty for other kinds
// and for lengths past `length`.
QByteArray daliFirstText(const Message& message);
QByteArray daliSecondText(const Message& message);

} // namespace NetMessage
