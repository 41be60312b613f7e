// How an IO-module property is edited: the editor kind and the parameter record of that kind
// (ranges, items, defaults), or no editor (kind 255). Value semantics; part of every property
// template of a module's configuration.
#pragma once

#include "model/io_m_editor_params.h"

#include <cstdint>
#include <variant>

class InStream;
class OutStream;

class IoMPropertyEditorTemplate
{
public:
    static constexpr int staticTypeCode() { return 277; }
    static constexpr std::uint8_t noEditor = 255;
    // 6 to 10 are unnamed and have no parameter record.
    enum Type : std::uint8_t {
        Dropdown = 0,
        Spinbox = 1,
        DoubleSpinbox = 2,
        IpAddress = 3,
        Toggle = 4,
        LineEdit = 5,
        MultiDropdown = 11,
    };

    using Params = std::variant<std::monostate, IoMDropdownParams, IoMSpinboxParams,
                                IoMDoubleSpinboxParams, IoMIpAddressParams, IoMToggleParams,
                                IoMLineEditParams, IoMMultipleDropdownParams>;

    std::uint8_t kind() const { return m_kind; }
    // A new kind replaces the parameters by the new kind's defaults (none for a kind without a
    // record); the current kind keeps them.
    void setKind(std::uint8_t kind);

    const Params& params() const { return m_params; }
    // The parameters of kind T, null when the editor is of another kind.
    template <class T> const T* paramsOf() const { return std::get_if<T>(&m_params); }
    template <class T> T* paramsOf() { return std::get_if<T>(&m_params); }

    // The kind byte, then the record of that kind (nothing for none or an unlisted kind).
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const IoMPropertyEditorTemplate& other) const
    {
        return m_kind == other.m_kind && m_params == other.m_params;
    }
    bool operator!=(const IoMPropertyEditorTemplate& other) const { return !(*this == other); }

private:
    std::uint8_t m_kind = noEditor;
    Params m_params;
};
