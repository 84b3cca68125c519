#pragma once

// The film production's windows in the program (commands/film/FilmHost.h):
// the AVI file dialog with "Senden", the progress strip with its cancel and
// the mail dialog. The frames' preview window is not built: a production
// shows no preview.
void InstallFilmHost();
