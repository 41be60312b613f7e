#include "model/fixture_tool_tip_options_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar fixtureToolTipOptionsStateRegistrar(
    FixtureToolTipOptionsState::staticTypeCode(),
    &Archive::newInstance<FixtureToolTipOptionsState, Archive::ObjectBase>);

} // namespace

void FixtureToolTipOptionsState::streamIn(InStream& in)
{
    bool flag = false;
    std::set<QString> names;
    std::set<std::uint8_t> codes;
    in >> flag;
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, names);
    Archive::readValue(in, codes);
    m_optionFlag = flag;
    m_optionNames = std::move(names);
    m_optionCodes = std::move(codes);
}

void FixtureToolTipOptionsState::streamOut(OutStream& out) const
{
    out << m_optionFlag;
    Archive::writeValue(out, m_optionNames);
    Archive::writeValue(out, m_optionCodes);
}

FixtureToolTipOptionsState* FixtureToolTipOptionsState::clone() const
{
    auto* copy = new FixtureToolTipOptionsState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
