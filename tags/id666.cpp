#include "tags/id666.h"
