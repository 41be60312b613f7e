// The project's feature switches: for each optional feature of the user interface whether it is
// switched off, decided automatically from what the project uses, or switched on. The GUI
// feature manager resolves them; the edition in force sets its defaults on a new project, the
// "Edit Features" command edits them and the fix-ups of older projects switch features on. A
// singleton under object id 2 of typed array 0.
//
// Stored as a u8 entry count and (u8 feature, u8 state) pairs, with no version gate. Numbers
// this program does not know (50 and above) are kept and written back.
#pragma once

#include "model/gui_feature.h"

#include "archive/array_id_for_type.h"
#include "archive/const_object_ptr.h"
#include "archive/object_base.h"

#include <cstdint>
#include <map>

class GuiFeatures : public Archive::ObjectBase
{
public:
    enum State : std::int32_t { Disabled = 0, Auto = 1, Enabled = 2 };
    using States = std::map<std::int32_t, State>;

    static int staticTypeCode() { return 100; }
    static constexpr Archive::ObjectId singletonId = 2;
    // The most entries the stored 8-bit count can describe.
    static constexpr std::size_t maximumStoredEntries = 255;

    // The default state of a feature number; features outside 0 to 49 have none (Disabled).
    static State defaultState(std::int32_t feature);
    // Whether the feature has no automatic mode (its default is not Auto).
    static bool hasNoAutoMode(std::int32_t feature);

    // Every feature 0 to 49 at its default.
    GuiFeatures();

    // The stored state; 0 (Disabled) for a feature without an entry.
    std::int32_t state(std::int32_t feature) const;
    // Changes the state of a feature that has an entry; others get none.
    void setState(std::int32_t feature, std::int32_t state);
    const States& states() const { return m_states; }

    bool operator==(const GuiFeatures& other) const { return m_states == other.m_states; }
    bool operator!=(const GuiFeatures& other) const { return m_states != other.m_states; }

    // Reading starts from the object as it is: entries the stream does not mention keep their
    // state. A stored Auto of a feature without automatic mode reads as Disabled.
    void streamIn(InStream& in) override;
    // At most 255 entries: the highest feature numbers above 49 are left out first.
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    GuiFeatures* clone() const override;

private:
    States m_states;
};

template <> inline Archive::ArrayId getArrayIdForType<GuiFeatures>()
{
    return 0;
}

// The committed feature switches of a project database (0: the default one); null when the
// database holds none, holds another class under that id, or is not open.
Archive::ConstObjectPtr<GuiFeatures> findGuiFeatures(int dbId = 0);
