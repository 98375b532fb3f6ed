// What `real6 --help` and `real6 --version` write.
#pragma once

#include <string_view>

namespace umova::converter {

std::string_view HelpText();
std::string_view VersionText();

}  // namespace umova::converter
