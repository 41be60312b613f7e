#include "build/element_frame_target.h"

#include "model/programming/timeline_fragment.h"

namespace TimelineBuilder {

ElementFrameTarget ElementFrameTarget::find(const TimelineFragment& element)
{
    ElementFrameTarget target;
    const std::int32_t matrixId = element.getTimelineEl().getPixelMatrixId();
    if (matrixId >= 0)
        target.matrix = Archive::ConstObjectPtr<PixelMatrix>::find(Archive::ObjectId(matrixId));
    if (element.frameArray != TimelineFragment::noFrameArray) {
        target.frameArray = Archive::ConstObjectPtr<FrameArray>::find(element.frameArray);
        target.frameArrayId = element.frameArray;
    }
    return target;
}

} // namespace TimelineBuilder
