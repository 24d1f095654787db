#include "format/format_new_name.h"
