// The texts by which the user knows project objects: the object's own name, or a default made
// of its kind and its user number when it has none. Pure readers of committed objects; an id of
// -1, an id that names no object of the kind or a database id that names no open database gives
// an empty text and leaves the defaulted flag unwritten. Otherwise the flag (when passed) tells
// whether the text was made up. Default texts are translated in the context "QObject".
#pragma once

#include "model/io_m_type_key.h"
#include "model/rd_key.h"

#include <QString>

#include <cstdint>

class IoModule;
class IoModuleTemplateNames;
class IoMInstance;
class Scene;
class Tag;
class Trigger;

// A text together with whether it was made up because the object has no name of its own.
struct DisplayText
{
    QString text;
    bool defaulted = false;
};

// The fixture's name; an unnamed fixture stays empty.
QString fixtureDisplayName(std::uint32_t fixtureId, bool prefixed = false);
// The group's name, or "Group %1". The built-in groups 0xFFFC to 0xFFFF read "Simulation",
// "Controllers", "Scenes" and "DALI"; a group numbered 0 is never prefixed.
QString groupDisplayName(std::uint32_t groupId, bool prefixed = false, bool* defaulted = nullptr);
// The pixture group's name, or "Group %1".
QString pixtureGroupDisplayName(std::uint32_t groupId, bool prefixed = false,
                                bool* defaulted = nullptr);
// The space's name; unnamed, "Project Space" for space 0, else "Space %1".
QString spaceDisplayName(std::uint32_t spaceId, bool prefixed = false, bool* defaulted = nullptr);
// The name of a timeline row's target from its 64-bit key (byte 0 the kind, bytes 1-2 the id,
// high byte first): a space (22), a group (3) or a fixture; empty for any other kind.
QString targetKeyDisplayName(std::uint64_t key);
// The scene's name, or its type name and number; the off scene always reads "Off".
QString sceneDisplayName(std::uint32_t sceneId, bool prefixed = false, bool* defaulted = nullptr);
// The same for a scene already found, unprefixed.
QString sceneDisplayName(const Scene& scene);
// The scene's row text in lists of every scene: sceneDisplayName, but an off scene placed in a
// space also names it ("Off (Lobby)"), since every space has one.
QString sceneListName(std::uint32_t sceneId);
// The static scene's name, or "Scene %1".
QString staticSceneDisplayName(std::uint32_t sceneId, bool prefixed = false,
                               bool* defaulted = nullptr);
// The timeline's name, or "Timeline %1".
QString timelineDisplayName(std::uint32_t timelineId, bool prefixed = false,
                            bool* defaulted = nullptr);
// The trigger's name, or "Trigger %1"; also for a trigger already found.
QString triggerDisplayName(std::uint32_t triggerId, bool prefixed = false,
                           bool* defaulted = nullptr);
QString triggerDisplayName(const Trigger& trigger, bool prefixed = false,
                           bool* defaulted = nullptr);
// The trigger script's name, or "Trigger Script %1".
QString triggerScriptDisplayName(std::uint32_t scriptId, bool* defaulted = nullptr);
// The tag's name, or its default text.
QString tagDisplayName(std::uint32_t tagId, bool* defaulted = nullptr);
// The same for a tag already found.
QString tagDisplayName(const Tag& tag);
// "Tag %1" with the tag's number; empty for an id that names no tag.
QString tagDefaultName(const Tag& tag);
QString tagDefaultName(std::uint32_t tagId);
// The tag set's name; unnamed, "Custom %1" for a custom set, else the name of its kind.
DisplayText tagSetDisplayName(std::uint32_t tagSetId, bool prefixed = false);
// The clip's name; unnamed, the file name of its media file, else "Media %1". The flag tells
// that the clip's own name was empty.
QString mediaDisplayName(std::uint32_t clipId, bool* defaulted = nullptr);
// The custom preset's name, or "Unnamed preset".
QString customPresetDisplayName(std::uint32_t presetId);
// The folder's name, or "Unnamed Folder"; the root folders 0 to 3 read "Media",
// "Custom Presets", "Scenes" and "Recordings".
QString folderDisplayName(std::uint32_t folderId);
// The name stored for the DALI group on the interface, or "Group %1"; empty when the interface
// stores no entry for the group.
QString daliGroupDisplayName(std::uint32_t interfaceId, std::uint32_t groupNumber,
                             bool prefixed = false, bool* defaulted = nullptr);
// The DALI scene under the user number, by its name or "Scene %1".
QString daliSceneDisplayName(double sceneNumber, bool* defaulted = nullptr);
// The font's name, or "Font %1".
QString fontDisplayName(std::uint32_t fontId, bool* defaulted = nullptr, int dbId = 0);
// The interface configuration's name, or "Interface %1" with its number.
QString interfaceDisplayName(std::uint32_t configurationId, bool* defaulted = nullptr);
// The interface font's name, or "Font %1" with its number.
QString interfaceFontDisplayName(std::uint32_t fontId, bool* defaulted = nullptr);
// The page switcher's name, or "Page Switcher %1" with its number.
QString pageSwitcherDisplayName(std::uint32_t switcherId, bool* defaulted = nullptr);
// The instance's name, or its module's name, one blank and the instance's number; also for a
// module and instance already found (empty when either is missing).
QString ioModuleInstanceDisplayName(std::uint32_t instanceId, bool* defaulted = nullptr);
QString ioModuleInstanceDisplayName(const IoModule* module, const IoMInstance* instance,
                                    bool* defaulted = nullptr);
// The bus's name, or "Bus %1". withUniverse appends " - <protocol> <universe>" for an Art-Net
// or sACN bus with an input universe.
QString edmxBusDisplayName(std::uint32_t busId, bool prefixed = false, bool withUniverse = false,
                           bool* defaulted = nullptr);
// The playlist of the media-project database by its name, or "Playlist %1"; empty when that
// database is not open.
QString playlistDisplayName(std::uint32_t playlistId, bool* defaulted = nullptr);
// The control's name and, for events 1, 2 and 3, " pressed", " increment" or " decrement".
QString controlEventText(std::uint32_t controlId, int event);
// "<module title>: <template name>" of the IO-module type, or the template name alone when the
// module has no title. A template index the module's list no longer holds (after the module was
// updated) gives the title alone; an unknown type or module gives an empty text.
QString ioModuleTemplateText(const IoMTypeKey& key, const IoModuleTemplateNames& templates);

// The layout's name, or "Layout %1" with its number.
QString layoutDisplayName(std::uint32_t layoutId, bool* defaulted = nullptr);
// The composition's name, or "Composition" and its number; prefixed puts "number: " in front.
QString compositionDisplayName(std::uint32_t compositionId, bool prefixed = false,
                               bool* defaulted = nullptr, int dbId = 0);
// The adjustment's name, or "Adjustment" and its own number; prefixed puts "number: " in front.
QString adjustmentDisplayName(std::uint32_t adjustmentId, bool prefixed = false,
                              bool* defaulted = nullptr);

// The supply's name; unnamed, empty or, with the fallback, its type's name. Prefixed puts its
// user number and ": " in front.
QString kinetPowerSupplyDisplayName(std::uint32_t supplyId, bool prefixed = false,
                                    bool typeNameFallback = false, bool* defaulted = nullptr);
// The DALI interface's name, or "Interface %1" with its number.
QString daliInterfaceDisplayName(std::uint32_t interfaceId, bool* defaulted = nullptr);
// A remote device by type and number for a brand column: "Any %1"/"any %1" for number 0 when
// asked; touch screens and panels read their type alone for number 0; the others read
// "<type> number <n>", or "<type> number ???" for number 0. Types 100 and 255 read "???".
QString deviceKeyText(const RDKey& key, std::uint8_t brand = 0, bool anyWhenZero = false,
                      bool capitalised = false);
// The device's name; unnamed "Remote DMX %1" (type 114), "Remote DALI %1" (type 115) with its
// number, else its key text. Prefixed puts the number and ": " in front; withType appends
// " (<type name>)".
QString remoteDeviceDisplayName(std::uint32_t deviceId, std::uint8_t brand = 0,
                                bool prefixed = false, bool withType = false,
                                bool* defaulted = nullptr, int dbId = 0);
