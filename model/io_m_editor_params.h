// The parameter records of the IO-module property editors, one per editor kind, and the item of
// the dropdown editors. An `IoMPropertyEditorTemplate` holds one of them (or none); the package
// parsers fill them field by field, the runtime reads ranges, items and defaults from them.
//
// Each record streams through `writeIoMEditorParams` / `readIoMEditorParams`, which take the
// stream's format version: fields an older stream lacks keep their defaults.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

// One choice of a dropdown: the label shown and the value it stands for.
struct IoMDropdownItem
{
    QString text;
    QVariant value;

    bool operator==(const IoMDropdownItem& other) const
    {
        return text == other.text && value == other.value;
    }
};

using IoMDropdownItems = std::vector<IoMDropdownItem>;

// Kind 0 ("dropdown").
struct IoMDropdownParams
{
    static constexpr std::uint8_t kind = 0;
    IoMDropdownItems items;
    // Index into items; -1 for none.
    std::int32_t defaultIndex = -1;

    bool operator==(const IoMDropdownParams& other) const
    {
        return items == other.items && defaultIndex == other.defaultIndex;
    }
};

// Kind 1 ("spinbox").
struct IoMSpinboxParams
{
    static constexpr std::uint8_t kind = 1;
    std::int32_t min = 0;
    std::int32_t max = 255;
    std::int32_t step = 1;
    QString suffix;
    std::int32_t defaultValue = 0;
    QString specialValueText;
    std::uint8_t base = 10;

    bool operator==(const IoMSpinboxParams& other) const;
};

// Kind 2 ("doubleSpinbox").
struct IoMDoubleSpinboxParams
{
    static constexpr std::uint8_t kind = 2;
    double min = 0.0;
    double max = 1.0;
    double step = 0.1;
    QString suffix;
    std::int32_t decimals = 2;
    double defaultValue = 0.0;
    QString specialValueText;

    bool operator==(const IoMDoubleSpinboxParams& other) const;
};

// Kind 3 ("ipAddress").
struct IoMIpAddressParams
{
    static constexpr std::uint8_t kind = 3;
    QString defaultValue;

    bool operator==(const IoMIpAddressParams& other) const
    {
        return defaultValue == other.defaultValue;
    }
};

// Kind 4 ("toggle").
struct IoMToggleParams
{
    static constexpr std::uint8_t kind = 4;
    bool defaultValue = false;

    bool operator==(const IoMToggleParams& other) const
    {
        return defaultValue == other.defaultValue;
    }
};

// Kind 5 ("lineEdit").
struct IoMLineEditParams
{
    static constexpr std::uint8_t kind = 5;
    QString placeholder;
    // A regular expression the text must match; empty for any text.
    QString validator;
    QString defaultValue;

    bool operator==(const IoMLineEditParams& other) const
    {
        return placeholder == other.placeholder && validator == other.validator &&
               defaultValue == other.defaultValue;
    }
};

// Kind 11 ("multidropdown").
struct IoMMultipleDropdownParams
{
    static constexpr std::uint8_t kind = 11;
    IoMDropdownItems items;
    // The indices of the items chosen by default.
    bitvector defaults;
    QString placeholder;
    bool allowAny = false;

    bool operator==(const IoMMultipleDropdownParams& other) const
    {
        return items == other.items && defaults == other.defaults &&
               placeholder == other.placeholder && allowAny == other.allowAny;
    }
};

void writeIoMEditorParams(OutStream& out, const IoMDropdownParams& params);
void writeIoMEditorParams(OutStream& out, const IoMSpinboxParams& params);
void writeIoMEditorParams(OutStream& out, const IoMDoubleSpinboxParams& params);
void writeIoMEditorParams(OutStream& out, const IoMIpAddressParams& params);
void writeIoMEditorParams(OutStream& out, const IoMToggleParams& params);
void writeIoMEditorParams(OutStream& out, const IoMLineEditParams& params);
void writeIoMEditorParams(OutStream& out, const IoMMultipleDropdownParams& params);

// Dropdown items: a counted list of pairs from version 275, a list of tagged pairs from 133, a
// map by text (so in text order) before.
void readIoMEditorParams(InStream& in, IoMDropdownParams& params, quint16 version);
// The special value text from version 169, the base from 463.
void readIoMEditorParams(InStream& in, IoMSpinboxParams& params, quint16 version);
// The special value text from version 169, the default from 532.
void readIoMEditorParams(InStream& in, IoMDoubleSpinboxParams& params, quint16 version);
void readIoMEditorParams(InStream& in, IoMIpAddressParams& params, quint16 version);
void readIoMEditorParams(InStream& in, IoMToggleParams& params, quint16 version);
void readIoMEditorParams(InStream& in, IoMLineEditParams& params, quint16 version);
void readIoMEditorParams(InStream& in, IoMMultipleDropdownParams& params, quint16 version);
