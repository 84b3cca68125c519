#pragma once

// The film production's windows in the program (commands/film/FilmHost.h):
// the AVI file dialog with "Senden", the progress strip with its cancel,
// the frames' preview window, the mail dialog, and the compressor's dialog
// "Videokomprimierung" asked when a film's stream is made.
void InstallFilmHost();
