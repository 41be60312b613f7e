// A form with every standard widget the application style draws, in enabled, checked and
// disabled states, beside the kit's labels and buttons and the heading widgets.
#pragma once

class QWidget;

QWidget* createStandardWidgetForm();
