#include "model/io_m_property_editor_template.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

#include <utility>

namespace {

const Archive::ModelFactoryRegistrar
    ioMPropertyEditorTemplateRegistrar(IoMPropertyEditorTemplate::staticTypeCode(),
                                       &Archive::newInstance<IoMPropertyEditorTemplate>);

// A default record of the kind at alternative I or later, monostate for an unlisted kind.
template <std::size_t I = 1>
IoMPropertyEditorTemplate::Params defaultEditorParams(std::uint8_t kind)
{
    using Params = IoMPropertyEditorTemplate::Params;
    if constexpr (I == std::variant_size_v<Params>) {
        return Params();
    } else {
        using Record = std::variant_alternative_t<I, Params>;
        if (Record::kind == kind)
            return Params(std::in_place_index<I>);
        return defaultEditorParams<I + 1>(kind);
    }
}

} // namespace

void IoMPropertyEditorTemplate::setKind(std::uint8_t kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    m_params = defaultEditorParams(kind);
}

void IoMPropertyEditorTemplate::write(OutStream& out) const
{
    out << quint8(m_kind);
    std::visit(
        [&out](const auto& params) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(params)>, std::monostate>)
                writeIoMEditorParams(out, params);
        },
        m_params);
}

void IoMPropertyEditorTemplate::read(InStream& in)
{
    quint8 kind = noEditor;
    in >> kind;
    in.throwIfFailed();
    // Fields an older stream lacks keep their defaults, whatever the editor held before.
    m_kind = kind;
    m_params = defaultEditorParams(kind);
    const quint16 version = in.version;
    std::visit(
        [&in, version](auto& params) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(params)>, std::monostate>)
                readIoMEditorParams(in, params, version);
        },
        m_params);
}
