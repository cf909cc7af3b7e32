#pragma once
#include <string>
#include <string_view>

namespace Client::Ui {

// The interface's texts are authored as composite format strings with one
// argument ("LVL {0}", "{0}%"): every "{0}" becomes the value.
std::string CompositeFormat(std::string_view pattern, std::string_view value);
std::string CompositeFormat(std::string_view pattern, int value);

}  // namespace Client::Ui
