// A drag onto the plan view as the window system routes a real one, for the road tests that
// drag cards and blocks onto the plan.
#pragma once

#include <QPoint>
#include <Qt>

#include <functional>
#include <vector>

class QMimeData;
class TovikPlanView;

namespace EndToEnd {

// A drag of the data onto the plan view at the points of its viewport: the drag's first position
// reaches the widget under the pointer as the drag starts, before the drag's own event loop
// turns; a widget that refused that entry gets none of the moves that follow, and only a drag
// whose last move was taken is dropped. overThePlan, where given, runs after the moves and before
// the drop. The drop's action, or none when the plan refused the drag.
Qt::DropAction dropOnPlan(TovikPlanView& view, const std::vector<QPoint>& points,
                          const QMimeData* data, Qt::DropActions actions, bool& entered,
                          const std::function<void()>& overThePlan = {});

} // namespace EndToEnd
