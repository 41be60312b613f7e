// The interactions helper's pages in a bare helper, over two interactions added to the new
// project (one through a transform, one whose input and output cannot be joined): the list
// (interactions-list.png) and the summary of each (interaction-summary.png,
// interaction-summary-error.png); the threshold, scene lookup and scene advance transform
// widgets (transform-widgets.png); the helper on each page while a new interaction is put
// together (interactions-helper-list, -summary, -kinds, -providers, -instances, -transforms and
// -properties.png).
#pragma once

class QString;
class TovikApp;

bool writeInteractionsImages(TovikApp& app, const QString& folder);
