// Timecode: hours, minutes, seconds and frames of a timecode position, with the conversion from
// milliseconds at a format's frame rate and the "hh:mm:ss.ff" text; timecodeTypeName names the
// formats. Used by triggers, the playback engine and the script API.
#pragma once

#include <QString>

#include <cstdint>

enum TimecodeFormat : std::uint8_t { Film24 = 0, EBU25 = 1, NTSC30 = 2, SMPTE30 = 3 };

// "Film24", "EBU25", "NTSC30", "SMPTE30"; "Unknown" for any larger value (not translated).
QString timecodeTypeName(unsigned format);

struct Timecode
{
    // 24, 25, 30, 30, 30 for formats 0 to 4; 0 above.
    static int framesPerSecond(unsigned format);
    // Frames rounded up at the format's rate (25 for EBU25, 24 for Film24, 30 otherwise); a
    // frame count that reaches the rate carries into the seconds.
    static Timecode fromMilliseconds(std::uint64_t milliseconds, unsigned format);
    static QString textFromMilliseconds(std::uint64_t milliseconds, unsigned format);

    // "%02d:%02d:%02d.%02d"; the frame byte's top two bits are not shown.
    QString toText() const;
    void clear();

    std::uint8_t hours = 0;
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;
    std::uint8_t frames = 0;
};
