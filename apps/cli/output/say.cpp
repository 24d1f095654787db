#include "apps/cli/output/say.h"

#include <iostream>

void Say(const std::string& message) { std::cerr << kMessagePrefix << message << '\n'; }
