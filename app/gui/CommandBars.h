#pragma once

// The parameter bars of the input commands: each bar id gets the template
// that lays out its controls, in the order the commands' dialogs give.
// Controls carry the ids of their parameters and bind to them when the bar
// is created.
void RegisterCommandBarTemplates();
