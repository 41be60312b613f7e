// The standard widgets drawn a second time under the second application style: tabs, combo
// boxes, determinate and busy progress bars, group boxes, the message-box icons, and a row of
// breadcrumb items drawn by the application's breadcrumb delegate.
#pragma once

class QWidget;

QWidget* createPendaxStyleSheet();
