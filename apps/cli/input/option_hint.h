#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quillory {

// The name of `known` nearest to `typed` by edit distance, or nothing when none is near
// enough to be meant.
std::optional<std::string> NearestName(const std::string& typed, const std::vector<std::string>& known);

// The known option nearest to `typed` ("--fromat" -> "--format", "-V" -> "--version"),
// or nothing when none is near enough to be meant.
std::optional<std::string> NearestOption(const std::string& typed, const std::vector<std::string>& known);

// The first argument of `arguments` (in order) that names no option of `command`; the
// values of options that take one are skipped. Nothing when every option is known.
std::optional<std::string> FirstUnknownOption(const CLI::App& command,
                                              const std::vector<std::string>& arguments);

// Every name of the options of `command`, long and short, --help among them.
std::vector<std::string> OptionNames(const CLI::App& command);

}  // namespace quillory
