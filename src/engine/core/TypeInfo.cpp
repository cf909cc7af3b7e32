/*
 * Maps class names to type records for content loading, and turns compiler type names into
 * readable ones. Registration has to run before a lookup can find the class.
 */
#include "engine/core/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace Engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence the free deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

namespace {
std::map<std::string, const TypeInfo*>& Registry() {
    static std::map<std::string, const TypeInfo*> registry;
    return registry;
}
}  // namespace

namespace Detail {
int NextTypeSequence() {
    static int next = 0;
    return ++next;
}
// Stores a pointer, so the record must outlive the table; a repeated name replaces the entry.
void AddToRegistry(const TypeInfo& info) { Registry()[info.name] = &info; }
}  // namespace Detail

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [name, info] : Registry()) all.push_back(info);
    return all;
}

}  // namespace Engine
