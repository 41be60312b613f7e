#include "protocols/timecode.h"

QString timecodeTypeName(unsigned format)
{
    static const char* const names[] = {"Film24", "EBU25", "NTSC30", "SMPTE30"};
    return QLatin1String(format < 4 ? names[format] : "Unknown");
}

int Timecode::framesPerSecond(unsigned format)
{
    static const int rates[] = {24, 25, 30, 30, 30};
    return format < 5 ? rates[format] : 0;
}

Timecode Timecode::fromMilliseconds(std::uint64_t milliseconds, unsigned format)
{
    const std::uint64_t rate = format == EBU25 ? 25 : format == Film24 ? 24 : 30;
    std::uint64_t seconds = milliseconds / 1000;
    std::uint64_t frames = (milliseconds % 1000 * rate + 999) / 1000;
    if (frames == rate) {
        ++seconds;
        frames = 0;
    }
    Timecode timecode;
    timecode.hours = std::uint8_t(seconds / 3600);
    timecode.minutes = std::uint8_t(seconds / 60 % 60);
    timecode.seconds = std::uint8_t(seconds % 60);
    timecode.frames = std::uint8_t(frames);
    return timecode;
}

QString Timecode::textFromMilliseconds(std::uint64_t milliseconds, unsigned format)
{
    return fromMilliseconds(milliseconds, format).toText();
}

QString Timecode::toText() const
{
    return QString::asprintf("%02d:%02d:%02d.%02d", int(hours), int(minutes), int(seconds),
                             int(frames & 63));
}

void Timecode::clear()
{
    *this = Timecode();
}
