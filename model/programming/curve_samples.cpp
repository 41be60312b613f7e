#include "model/programming/curve_samples.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace CurveSamples {

void writeSamples(OutStream& out, const QString& name, const Samples& samples)
{
    out << name;
    for (std::int32_t sample : samples)
        out << qint32(sample);
}

void readSamples(InStream& in, QString& name, Samples& samples)
{
    in >> name;
    for (std::int32_t& sample : samples) {
        qint32 value = 0;
        in >> value;
        sample = value;
    }
    Archive::StreamDetail::checkElement(in);
}

} // namespace CurveSamples
