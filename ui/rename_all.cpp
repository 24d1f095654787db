#include "ui/rename_all.h"
