// A sheet of the card delegates in real list views: network device tiles, group membership
// boxes, space rows indented by depth with their ancestors' colour bars, check-mark rows, and a
// row being renamed with the line edit over its card.
#pragma once

class QWidget;

QWidget* createListItemCardsSheet();
