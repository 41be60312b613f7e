// The column of single-line card buttons that the event action popovers show: one button per
// action, each filtered by the owner, above a stretch.
#pragma once

#include <initializer_list>
#include <vector>

class CardButton;
class QAction;
class QObject;
class QWidget;

std::vector<CardButton*> addEventActionCards(QWidget* owner, QObject* filter,
                                             std::initializer_list<QAction*> actions);
