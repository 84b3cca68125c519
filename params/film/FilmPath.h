#pragma once

#include <cstdint>

#include "model/film/FilmPfad.h"
#include "model/film/FilmSettings.h"

// The film settings of a camera path and the document's parameters, and
// the one camera path the film command works with.

// Each field from its parameter (model/film/FilmSettings.h) and the
// background fields from the film background in force.
void FilmSettingsFromParameters(FilmSettings& settings);
// The reverse: parameters and film background from the record.
void FilmSettingsToParameters(const FilmSettings& settings);
// The background fields alone into the film background in force.
void FilmSettingsApplyBackground(const FilmSettings& settings);

// The user's own film settings while a path's are in the parameters; the
// record's defaults at start.
FilmSettings& SavedFilmSettings();

// The shared path: made on the first call, which saves the user's film
// settings and loads the path of the object (its name into parameter 5142,
// its stored settings into the parameters). Later calls return it as it is
// and ignore their argument. Release ends it and puts the user's settings
// back; nothing without a shared path.
FilmPfad* GetFilmPfad(int32_t obj);
void ReleaseFilmPfad();
// The shared path, null when none is held.
FilmPfad* SharedFilmPfad();
