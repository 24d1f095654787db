#include "format/strings.h"
