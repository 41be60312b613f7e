// The kit's segmented control in the application's look: one pill-shaped bar, with the
// selected segment a filled pill inside it and a lighter pill under the mouse.
#pragma once

#include "zelkor_widgets/input/segmented_control.h"

#include <memory>

class TovikSegmentedControl : public SegmentedControl
{
    Q_OBJECT
public:
    // Measures, hit-tests and draws the pill look; the lengths are nominal pixels.
    class Delegate : public SegmentedControl::Delegate
    {
    public:
        std::vector<int> minimumSegmentWidths(const SegmentedControl* control,
                                              const std::vector<Segment>& segments) const override;
        QSize minimumSizeHint(const SegmentedControl* control,
                              const std::vector<Segment>& segments) const override;
        std::vector<std::pair<double, double>>
        segmentGeometries(const SegmentedControl* control,
                          const std::vector<Segment>& segments) const override;
        int segmentAt(int x, const SegmentedControl* control,
                      const std::vector<Segment>& segments) const override;
        void paint(const SegmentedControl* control, const std::vector<Segment>& segments,
                   QPainter* painter) const override;

    private:
        int segmentHeight() const;
        int frameWidth() const;
        int iconWidth() const;
        int iconGap() const;
        // The space left between consecutive segments.
        int overlap() const;
        void paintPill(const SegmentedControl* control, const Segment& segment,
                       QPainter* painter) const;
        void paintContent(const SegmentedControl* control, const Segment& segment,
                          QPainter* painter) const;

        const int m_segmentHeight = 30;
        const int m_frameWidth = 2;
        const int m_iconWidth = 16;
        const int m_iconGap = 4;
    };

    // The one delegate of every control of this kind, kept until the program exits.
    static const std::shared_ptr<Delegate>& sharedDelegate();

    explicit TovikSegmentedControl(QWidget* parent = nullptr);
};
