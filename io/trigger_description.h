// The one line that tells the user what a trigger waits for ("At startup on local controller",
// "Input 3 on Remote Device number 2 goes high"), built from the stored trigger in database 0.
// Translated in the context "QObject"; unknown codes fall back to "???" or an empty part, never
// fail. Also the text form of a stored byte message that trigger and condition lines quote.
#pragma once

#include <QString>

#include <cstdint>

class SerialString;

// Empty when the id names no trigger. brand selects the device-type names.
QString triggerDescription(std::uint32_t triggerId, std::uint8_t brand);

// The message as display text in the format (0 text, 1 hexadecimal, 2 dotted decimal), with
// control and special characters escaped.
QString messageBytesText(const SerialString& message, int format);
