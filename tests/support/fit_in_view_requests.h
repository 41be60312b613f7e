// An event filter that records the rectangles of the fit-in-view requests a plan view receives,
// letting them through.
#pragma once

#include "zelkor_widgets/fit_in_view_request_event.h"

#include <QObject>
#include <QRectF>

#include <vector>

class FitRequests : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == FitInViewRequestEvent::type())
            rects.push_back(static_cast<FitInViewRequestEvent*>(event)->rect());
        return false;
    }
    std::vector<QRectF> rects;
};
