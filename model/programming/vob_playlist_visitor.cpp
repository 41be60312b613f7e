#include "model/programming/vob_playlist_visitor.h"

namespace Vob {

PlaylistVisitor::~PlaylistVisitor() = default;

} // namespace Vob
