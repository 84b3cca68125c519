#pragma once

class GraphikInput;

// Creates the drawing view's command objects and registers them with its
// manager; the view's constructor calls it once.
void RegisterCommands(GraphikInput& view);
