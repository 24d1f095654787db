#include "tags/xid6.h"
