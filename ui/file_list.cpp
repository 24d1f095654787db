#include "ui/file_list.h"
