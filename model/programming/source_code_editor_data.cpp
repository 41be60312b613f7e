#include "model/programming/source_code_editor_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    sourceCodeEditorDataRegistrar(SourceCodeEditorData::staticTypeCode(),
                                  &Archive::newInstance<SourceCodeEditorData>);

} // namespace

void SourceCodeEditorData::write(OutStream& out) const
{
    out << qint32(offset) << qint32(rangeStart) << qint32(rangeEnd);
}

void SourceCodeEditorData::read(InStream& in)
{
    qint32 storedOffset = 0;
    qint32 start = 0;
    qint32 end = 0;
    in >> storedOffset >> start >> end;
    offset = storedOffset;
    rangeStart = start;
    rangeEnd = end;
}
