#pragma once

// Records built in the test, as the format engine's tests build them.
#include "tests/format/format_test_util.h"
