// A sheet of cards: card buttons and labels in every size and with every option, and a row of
// cards painted directly in the states a list shows them in (hovered, selected, editing,
// focused, disabled, with a hovered action).
#pragma once

class QWidget;

QWidget* createCardSheet();
