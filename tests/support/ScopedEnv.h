/*
 * Swaps an environment variable on construction and puts the earlier value back on destruction, or
 * unsets it when there was none.
 */
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

// Sets (or, given null, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not copied: the caller's string must outlive this object.
    const char* _name;
    std::optional<std::string> _old;
};
