#include "model/programming/vob_play_action.h"

namespace Vob {

PlayAction::~PlayAction() = default;

std::unique_ptr<PlayAction> PlayAction::clone() const
{
    return std::unique_ptr<PlayAction>(newCopy());
}

} // namespace Vob
