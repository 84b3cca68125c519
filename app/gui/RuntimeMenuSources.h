#pragma once

// Feeds the run-time menus from the drawing: the stored sections and the
// current one, the perspective's name and the current storey (with " +FFB"
// while the floor height counts to the finished floor). Called once at
// start-up; the named views and the view types come from their own owners.
void InstallRuntimeMenuSources();
