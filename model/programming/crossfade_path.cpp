#include "model/programming/crossfade_path.h"

#include "archive/model_factory_registrar.h"
#include "archive/name_tables.h"

#include <cmath>

namespace {

const Archive::ModelFactoryRegistrar
    crossfadePathRegistrar(CrossfadePath::staticTypeCode(),
                           &Archive::newInstance<CrossfadePath, Archive::ObjectBase>);

constexpr double crossfadePi = 3.14159265358979323846;

double pathX(int i)
{
    return i / 127.0;
}

// Linear to 1.0 at sample 98, a swell to 1.0999 at samples 112 and 113, back to 1.0 at 127.
double overshootCurve(int i)
{
    if (i <= 98)
        return i / 98.0;
    if (i <= 112)
        return 1.0 + 0.0999 * std::sin(crossfadePi / 2.0 * (i - 98) / 14.0);
    if (i == 113)
        return 1.0999;
    return 1.0 + 0.0999 * std::cos(crossfadePi / 2.0 * (i - 113) / 14.0);
}

CurveSamples::Samples pathSamples(int id)
{
    using CurveSamples::sampled;
    switch (id) {
    case 0:
    case 1:
        return sampled(pathX);
    case 2:
    case 8:
    case 10:
        return sampled([](int) { return 1.0; });
    case 4:
        return sampled([](int i) { return pathX(i) * pathX(i); });
    case 5:
        return sampled([](int i) { return 1.0 - (1.0 - pathX(i)) * (1.0 - pathX(i)); });
    case 6:
        return sampled([](int i) { return (1.0 - std::cos(crossfadePi * pathX(i))) / 2.0; });
    case 7:
        return sampled(overshootCurve);
    case 12:
        return sampled([](int i) { return i <= 64 ? i / 64.0 : 1.0; });
    case 13:
        return sampled([](int i) { return i <= 63 ? 0.0 : (i - 63) / 64.0; });
    default:
        return sampled([](int) { return 0.0; });
    }
}

} // namespace

CrossfadePath CrossfadePath::defaultPath(int id)
{
    return CrossfadePath(Archive::crossfadePathName(id), pathSamples(id));
}

void CrossfadePath::ensureDefaults(int dbId)
{
    CurveSamples::addMissing<CrossfadePath>(defaultCount, dbId, &CrossfadePath::defaultPath);
}

void CrossfadePath::streamOut(OutStream& out) const
{
    CurveSamples::writeSamples(out, m_name, m_samples);
}

void CrossfadePath::streamIn(InStream& in)
{
    CurveSamples::readSamples(in, m_name, m_samples);
}

CrossfadePath* CrossfadePath::clone() const
{
    auto* copy = new CrossfadePath(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
