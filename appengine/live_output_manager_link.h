// Lets the live output manager follow the user-interface modes: leaving "Arrange" ends patch
// highlighting.
#pragma once

class LiveOutputManager;
class TovikStateMachine;

namespace LiveOutputManagerLink {

void connect(LiveOutputManager& manager, TovikStateMachine& machine);

} // namespace LiveOutputManagerLink
