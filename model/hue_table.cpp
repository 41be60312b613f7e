#include "model/hue_table.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"

#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar hueTableRegistrar(HueTable::staticTypeCode(),
                                                       &Archive::newInstance<HueTable>);

[[noreturn]] void readError()
{
    throw std::runtime_error("Error reading from file");
}

// The level of a channel that is full from fullFrom to fullTo degrees, fades in over the
// fadeIn degrees before and out over the fadeOut degrees after, on a circle of 360 degrees.
std::uint8_t trapezoid(double angle, double fullFrom, double fullTo, double fadeIn, double fadeOut)
{
    const auto ahead = [](double from, double to) {
        const double d = to - from;
        return d < 0 ? d + 360.0 : d;
    };
    const double sinceStart = ahead(fullFrom - fadeIn, angle);
    const double width = fadeIn + ahead(fullFrom, fullTo) + fadeOut;
    if (sinceStart >= width)
        return 0;
    double level = 1.0;
    if (sinceStart < fadeIn)
        level = sinceStart / fadeIn;
    else if (sinceStart > width - fadeOut)
        level = (width - sinceStart) / fadeOut;
    return static_cast<std::uint8_t>(level * 255.0 + 0.5);
}

} // namespace

HueTable::Steps HueTable::builtInSteps(BuiltInChannel channel, bool withAmber)
{
    Steps steps{};
    for (std::size_t i = 0; i < stepCount; ++i) {
        const double angle = 360.0 * double(i) / double(stepCount);
        switch (channel) {
        case Red:
            steps[i] =
                withAmber ? trapezoid(angle, 300, 30, 60, 60) : trapezoid(angle, 300, 60, 60, 60);
            break;
        case Green:
            steps[i] =
                withAmber ? trapezoid(angle, 90, 180, 60, 60) : trapezoid(angle, 60, 180, 60, 60);
            break;
        case Blue:
            steps[i] = trapezoid(angle, 180, 300, 60, 60);
            break;
        case Amber:
            steps[i] = trapezoid(angle, 30, 60, 30, 30);
            break;
        }
    }
    return steps;
}

void HueTable::write(OutStream& out) const
{
    out << static_cast<quint32>(functionNumber) << name << static_cast<quint8>(whiteLevel);
    out.writeOpeningTag(Archive::Codes::Array, true);
    out << static_cast<quint32>(stepCount);
    for (std::uint8_t step : steps)
        out << static_cast<quint8>(step);
    out.writeClosingTag(Archive::Codes::Array);
}

void HueTable::read(InStream& in)
{
    *this = HueTable();
    if (in.version > 167) {
        quint32 function = 0;
        in >> function;
        functionNumber = function;
    }
    if (in.version > 166)
        in >> name;
    quint8 white = 0;
    in >> white;
    whiteLevel = white;
    in.readOpeningTag(Archive::Codes::Array);
    quint32 count = 0;
    in >> count;
    if (in.failed() || count > stepCount)
        readError();
    for (quint32 i = 0; i < count; ++i) {
        quint8 level = 0;
        in >> level;
        if (in.failed())
            readError();
        steps[i] = level;
    }
    in.readClosingTag(Archive::Codes::Array);
}
