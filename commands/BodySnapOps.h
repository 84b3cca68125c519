#pragma once

// What the bodies' own snap (their Snap) asks of the snap visitor: the
// layer test, the body snap service (in the storey section view the body's
// cut at the view's cut height, elsewhere its faces or edges), the view's
// id, depth range and cut height, and the height range of a figure list.
// Fills the entries nobody has set, so a table installed by others stays.
void InstallBodySnapOps();
