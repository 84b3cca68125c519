#include "app/gui/COrvApp.h"

wxIMPLEMENT_APP(COrvApp);
