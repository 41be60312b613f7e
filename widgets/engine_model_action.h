// The property model that an engine member holds and its actions, for the panels that show
// the model and for the windows and panels that
// show a model's action beside their own (the window's and the painter panel's "Create group
// from selection" are the fixture model's, their "Create empty group" the space model's). The
// windows reach the model only through its member, so that the widgets stay below the property
// models.
#pragma once

class AbstractPropertyModel;
class QAction;
class TovikAppEngine;

// The property model the engine member holds; null while it holds none.
AbstractPropertyModel* engineModel(const TovikAppEngine& engine, int member);

// The model's action; null while the member holds no property model or the model has no such
// action.
QAction* engineModelAction(const TovikAppEngine& engine, int member, int actionId);

// The fixture property model's member and its "Create group from selection" action.
constexpr int fixturePropertyModelMember = 38;
constexpr int createGroupFromSelectionAction = 3;

// The controller property model's member and its "Upload project..." action (Ctrl+U).
constexpr int controllerPropertyModelMember = 37;
constexpr int uploadProjectAction = 2;
// The space property model's member and its "Create empty group" action.
constexpr int spacePropertyModelMember = 47;
constexpr int createEmptyGroupAction = 5;
// The scene property model's member.
constexpr int scenePropertyModelMember = 80;
