// The texts of the compact keys by which groups, editors, intensity masters and trigger
// descriptions name their targets: fixtures, fixture elements, patch points, groups, pixel
// matrices, pixtures, DALI groups, content targets, a controller's audio output. Pure readers of
// committed objects: missing objects give empty texts and nothing is thrown. Texts are
// translated in the context "QObject".
#pragma once

#include "model/fix_or_group_key.h"

#include <QString>

#include <cstdint>

// The text of a member or target key by its kind. withFixture puts the fixture in front of an
// element's name; plain leaves the numbers off the names that can have them. The defaulted flag
// (may be null) is passed to the name of the kind.
QString fixOrGroupKeyText(const FixOrGroupKey& key, bool withFixture = false, bool plain = false,
                          bool* defaulted = nullptr);

// The text of a group fader or intensity master key (the playback engine's 32-bit key: bits 0-7
// the kind, 8-15 the space id, 16-31 the group id, 24-31 also a content-target code): kind 1 the
// group, 2 the content target, 3 the space; "Invalid GroupFaderKey" for any other kind.
QString groupFaderKeyText(std::uint32_t key, bool prefixed = false, bool* defaulted = nullptr);

// The content-target name of the upper four bits, then the lower four bits plus 1 in brackets:
// 0x12 reads "Secondary [3]".
QString contentTargetText(std::uint8_t code);

// The model name of a pixture: the packed key holds the container id in its low 8 bits and the
// entry index in its upper 24. Prefixed puts the pixture's number and ": " in front. Empty for a
// key above 0xFFFFFEFF, a low byte of 255 or a missing entry or model.
QString pixtureDisplayName(std::uint32_t packedKey, bool prefixed = false);

// The fixture's name (with its number and ": " when prefixed), then " - " and the element's name
// when the element exists; empty when the fixture is missing.
QString fixtureElementText(std::uint32_t fixtureId, std::uint32_t elementId, bool prefixed = false);

// The model's stored name of a patch point, or "Unknown"; empty when hideWhenSingle is set and
// the model has only one distinct patch point.
QString patchPointName(std::uint32_t fixtureModelId, int patchPointIndex, bool hideWhenSingle);
// The fixture's display name, then " - " and its patch point's name unless that is empty.
QString fixturePatchPointText(std::uint32_t fixtureId, bool prefixed, int patchPointIndex,
                              bool hideWhenSingle);

// Whether no member of the group other than excludedMember reads text (case-sensitive).
bool isGroupMemberTextUnique(std::uint32_t groupId, const FixOrGroupKey& excludedMember,
                             const QString& text);
