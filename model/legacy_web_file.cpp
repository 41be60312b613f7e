#include "model/legacy_web_file.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar legacyWebFileRegistrar(LegacyWebFile::staticTypeCode(),
                                                            &Archive::newInstance<LegacyWebFile>);

} // namespace

void LegacyWebFile::write(OutStream& out) const
{
    out << content << static_cast<quint8>(flag);
}

void LegacyWebFile::read(InStream& in)
{
    QByteArray storedContent;
    quint8 storedFlag = 0;
    in >> storedContent >> storedFlag;
    Archive::StreamDetail::checkElement(in);
    content = storedContent;
    flag = storedFlag;
}
