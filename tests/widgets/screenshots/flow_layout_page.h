// A page of tag-like buttons placed by the flow layout, under a heading centred by the centre
// layout, for looking at how rows wrap.
#pragma once

class QWidget;

QWidget* createFlowLayoutPage();
