#include "model/range_mode.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const char* const modeWords[RangeMode::wordCount] = {
    "continuous", "snap", "spin>", "spin<", "spin=", "index", ">>", "<<", "<>", "shake", "scan"};

const Archive::ModelFactoryRegistrar rangeModeRegistrar(RangeMode::staticTypeCode(),
                                                        &Archive::newInstance<RangeMode>);

} // namespace

QString RangeMode::word(int bit)
{
    return bit >= 0 && bit < wordCount ? QLatin1String(modeWords[bit]) : QString();
}

RangeMode RangeMode::fromName(const QString& name)
{
    RangeMode mode;
    int bit = 0;
    for (const char* word : modeWords) {
        if (name.contains(QLatin1String(word)))
            mode.bits |= static_cast<std::uint16_t>(1u << bit);
        ++bit;
    }
    return mode;
}

void RangeMode::write(OutStream& out) const
{
    out << static_cast<quint16>(bits);
}

void RangeMode::read(InStream& in)
{
    quint16 value = 0;
    in >> value;
    bits = value;
}
