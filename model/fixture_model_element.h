// One element definition of a fixture model: a cell, head or pixel of the fixture. It says which
// channels the element occupies (its patch points, in channel order), what each channel does
// (parameters keyed by function number, constant and duplicated channels) and how the element
// moves (pan and tilt ranges and offsets). Stored inside block 130; readers of old archives
// convert older layouts of the parameters and hand old values to `LegacyStreamedData`.
#pragma once

#include "model/const_chan_info.h"
#include "model/duplicate_chan_info.h"
#include "model/hue_table.h"
#include "model/parameter.h"
#include "model/patch_point_data.h"

#include <QString>

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <map>
#include <vector>

class FunctionList;
class InStream;
class OutStream;

class FixtureModelElement
{
public:
    enum Flag : std::uint16_t {
        ColourMixing = 0x0001,
        NonColourFunctions = 0x0002,
        AddedVirtualParameter = 0x0004,
        Hidden = 0x0010,
        TunableWhite = 0x0020,
        SubtractiveWhite = 0x0040,
        AdditiveWhite = 0x0080,
        InvertIntensity = 0x0100,
        HueSaturationBrightness = 0x0200,
        HasWhite = 0x0400,
        HasAmber = 0x0800,
        HueTables = 0x1000,
        Unchecked = 0x2000
    };
    using ParameterMap = std::map<std::uint32_t, Parameter>;

    static constexpr int staticTypeCode() { return 130; }

    bool hasFlag(Flag flag) const { return (flags & flag) != 0; }
    // Back to the defaults: no name, index 0, no parameters or channels, ranges 360 and 220.
    void clear() { *this = FixtureModelElement(); }

    const Parameter* parameter(std::uint32_t function) const;
    bool hasParameter(std::uint32_t function) const { return parameters.count(function) != 0; }

    // The channels of one patch group (-1: all), without the constant channels when asked.
    int footprint(int group, bool withConstants) const;
    // The channels of one patch group (-1: all); unless all is set, less the duplicated channels
    // whose destination lies in that group (those output a copy and cost no capacity).
    std::uint32_t patchGroupChannels(int group, bool all) const;
    // The patch group of a channel; 256 beyond the element's channels.
    int patchGroupOfChannel(int channel) const;
    // Writes the highlight bytes of a patch group into the buffer and answers the number of
    // channels of its patch point; 0 when the group is absent or the element is unchecked.
    int highlightBytes(int group, std::uint8_t* buffer, int length) const;
    // Sets bit n for every function n of the element (growing the set as needed).
    void functionMask(boost::dynamic_bitset<std::uint64_t>& mask) const;
    // The function numbers in ascending order, each cut to 8 bits.
    std::vector<std::uint8_t> functionBytes() const;

    // Whether the lowest function is Intensity with a virtual parameter.
    bool hasVirtualLowestIntensity() const;
    // Whether the intensity is mixed from colour: with a virtual lowest Intensity, flag 0x0001
    // or 0x1000; with a real one, flag 0x0004; false without Intensity as lowest function.
    bool hasColourMixedIntensity() const;

    // Angles of a position value (full scale 6553500).
    double panAngle(double value) const;
    double tiltAngle(double value) const;

    // Adds a virtual parameter (no channel) of a type and default value under a function after
    // the parameter check; false with the check's message, leaving the element unchanged. An
    // existing parameter of the function is kept. A virtual Intensity colour-scales the Cyan,
    // Magenta and Yellow parameters and those of the functions of `hueTables` (the model's). A
    // virtual Cyan, Magenta or Yellow marks the element with 0x0004, except in a hue, saturation
    // and brightness element whose lowest parameter is a virtual Intensity: there the new
    // parameter is colour scaled and the element gets 0x0100 instead.
    bool addVirtualParameter(std::uint32_t function, std::uint8_t type,
                             std::uint16_t defaultValue = 0,
                             const std::vector<HueTable>& hueTables = {},
                             QString* message = nullptr);

    // The steps of closing an element read from a definition, in the order the reader runs them.
    // DALI addressing: flag 0x2000, every patch point shrunk to one channel and every real
    // parameter moved to the index of the patch point that held its channel.
    void applyDaliChannels();
    // The colour rules: checks the colour functions, sets the colour flags and, unless hidden,
    // adds the virtual parameters of the element's colour model. False with the message (its
    // "%1" filled with `line`) of the first rule that fails.
    bool applyColourRules(int line, const std::vector<HueTable>& hueTables, QString* message);
    // Flag 0x0002 for every parameter of a function outside category "a" other than Intensity,
    // Cyan, Magenta and Yellow.
    void markNonColourFunctions(const FunctionList& functions);
    // The element check: parameters or constants, valid non-empty patch points and, unless the
    // element has flag 0x2000, patch points that add up to its channels. False with the first
    // failing rule's message.
    bool validate(QString* message) const;
    // Moves every parameter to its new function number; unmapped ones are dropped with a warning.
    void remapFunctions(const std::map<std::uint32_t, std::uint32_t>& mapping);

    // The nameable ranges of a function, "open" ranges included; empty for an absent function.
    std::vector<int> nameableRanges(std::uint32_t function) const;
    std::vector<int> nameableRanges(std::uint32_t function, bool includeOpen) const;

    // The fields without the block tags, gated on the stream's archive version.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const FixtureModelElement& other) const;
    bool operator!=(const FixtureModelElement& other) const { return !(*this == other); }

    QString name;
    std::uint16_t index = 0;
    std::uint16_t secondValue = 1;
    ParameterMap parameters;
    std::vector<ConstChanInfo> constants;
    std::vector<DuplicateChanInfo> duplicates;
    std::vector<PatchPointData> patchPoints;
    std::uint16_t panRange = 360;
    std::uint16_t panOffset = 0;
    std::uint16_t tiltRange = 220;
    std::uint16_t tiltOffset = 0;
    bool mirror = false;
    std::uint16_t flags = 0;

private:
    bool applyWhiteMixing(int line, const std::vector<HueTable>& hueTables, QString* message);
    void applyHueSaturationBrightness(const std::vector<HueTable>& hueTables);
    void completeColourModel(const std::vector<HueTable>& hueTables);
    void addVirtualColours(bool wide, const std::vector<HueTable>& hueTables);
    void moveParameter(std::uint32_t from, std::uint32_t to);
    void readLegacyValues(InStream& in);
    void convertLegacy(std::uint16_t version);
    void moveHueParameters();
    void convertTunableWhite();
    void setLegacyHighlights();
    void convertHueTableColours();
};
