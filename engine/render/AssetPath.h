#pragma once
// Where an asset name lives on disk: through the Director's FileUtils when the host installed one,
// else in the build's asset folder. "" when there is no such file.

#include <string>

namespace engine {

std::string assetPath(const std::string& name);

}  // namespace engine
