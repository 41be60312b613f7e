// The kit's own look of a segmented control: a rounded bar in palette colours with one-pixel
// separators, the current segment filled with the highlight colour.
#pragma once

#include "zelkor_widgets/input/segmented_control.h"

class DefaultSegmentedControlDelegate : public SegmentedControl::Delegate
{
public:
    std::vector<int>
    minimumSegmentWidths(const SegmentedControl* control,
                         const std::vector<SegmentedControl::Segment>& segments) const override;
    QSize minimumSizeHint(const SegmentedControl* control,
                          const std::vector<SegmentedControl::Segment>& segments) const override;
    std::vector<std::pair<double, double>>
    segmentGeometries(const SegmentedControl* control,
                      const std::vector<SegmentedControl::Segment>& segments) const override;
    int segmentAt(int x, const SegmentedControl* control,
                  const std::vector<SegmentedControl::Segment>& segments) const override;
    void paint(const SegmentedControl* control,
               const std::vector<SegmentedControl::Segment>& segments,
               QPainter* painter) const override;
};
