#include "ui/renamer_dialog.h"
