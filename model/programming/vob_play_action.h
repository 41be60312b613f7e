// One step of a playlist of the second project model: the abstract base of the six action kinds
// (show a media item, wait, jump, fire a trigger, drive a timeline, set an intensity). Actions are
// plain polymorphic values held in a playlist's slots and streamed there under their class code;
// a visitor receives each by its kind.
#pragma once

#include "model/programming/vob_playlist_visitor.h"

#include "archive/polymorphic_slot.h"

#include <memory>

class InStream;
class OutStream;

namespace Vob {

class PlayAction
{
public:
    enum Kind { Media = 0, Delay = 1, Jump = 2, Trigger = 3, Timeline = 4, Intensity = 5 };

    static int staticTypeCode() { return 356; }

    virtual void streamIn(InStream& in) = 0;
    virtual void streamOut(OutStream& out) const = 0;
    virtual int typeCode() const = 0;
    virtual ~PlayAction();
    // An owned copy, made by `newCopy`.
    virtual std::unique_ptr<PlayAction> clone() const;
    virtual bool isInstant() const = 0;
    virtual int kind() const = 0;
    // A new copy of the same kind, owned by the caller.
    virtual PlayAction* newCopy() const = 0;
    // Hands the action to the visitor's operation for its kind.
    virtual void accept(PlaylistVisitor& visitor) const = 0;

protected:
    PlayAction() = default;
    PlayAction(const PlayAction&) = default;
    PlayAction& operator=(const PlayAction&) = default;
};

// The constant answers and the copy and visit of one kind.
template <class Derived, int Code, int KindNumber, bool Instant>
class PlayActionKind : public PlayAction
{
public:
    static int staticTypeCode() { return Code; }

    int typeCode() const override { return Code; }
    bool isInstant() const override { return Instant; }
    int kind() const override { return KindNumber; }
    PlayAction* newCopy() const override { return new Derived(static_cast<const Derived&>(*this)); }
    void accept(PlaylistVisitor& visitor) const override
    {
        visitor.visit(static_cast<const Derived&>(*this));
    }
};

} // namespace Vob

template <> struct Archive::RegistryRootOf<Vob::PlayAction>
{
    static constexpr RegistryRoot value = RegistryRoot::PlayAction;
};
