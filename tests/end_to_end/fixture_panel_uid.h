// What the program shows of a fixture's RDM UIDs, for the road tests that patch discovered
// devices: the UIDs the fixture carries, and the UID row of the fixture panel's RDM section.
#pragma once

#include <QString>

#include <cstdint>
#include <set>

class TovikAppEngine;
class TovikGui;

namespace EndToEnd {

// The texts of the RDM UIDs the fixture carries ("4d41:00000101"); none for no fixture.
std::set<QString> fixtureUidTexts(std::uint32_t fixtureId, int dbId);

// The fixture selected alone and the fixtures' context shown: the text of the UID row of the
// fixture panel's RDM section once it reads the expected text (waiting at most 10 s), else what it
// read last; empty while no panel shows the section.
QString shownFixtureUid(TovikAppEngine& engine, TovikGui& window, std::uint32_t fixtureId,
                        const QString& expected);

} // namespace EndToEnd
