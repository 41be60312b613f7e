// The simulated controller program's RDM options: --rdm-device UID,MODEL,PERSONALITY,COUNT,
// FOOTPRINT,START (repeatable; START 1-based, 65535 none), --rdm-description
// UID,PARAM[,PERSONALITY]=TEXT (repeatable), --rdm-ola N (relay to OLA universe N) and
// --rdm-silence MS (the first discovery's reports come only after MS milliseconds). UIDs read
// as "mmmm:dddddddd" in hexadecimal; numbers in decimal or with 0x.
#pragma once

#include "simulated_controller.h"

#include <QString>

class QCommandLineParser;

namespace SimulatedRdmOptions {

void add(QCommandLineParser& parser);
// Fills the identity; false with the offending text in error.
bool read(const QCommandLineParser& parser, SimulatedController::Identity& identity,
          QString& error);

bool parseUid(const QString& text, Rdm::DeviceId& uid);
bool parseDevice(const QString& text, Rdm::DeviceInfo& device);
bool parseDescription(const QString& text, NetMessage::RdmDescriptionReport& report);

} // namespace SimulatedRdmOptions
