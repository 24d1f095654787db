#include "tags/spc_file.h"
