#pragma once
#include <string>

namespace Client::Props {

// The elements that break barrels and boxes; every other hit leaves them be.
inline bool IsFragileMethod(const std::string& method) {
    return method == "shuriken" || method == "fireball" || method == "shuriken-wind";
}

}  // namespace Client::Props
