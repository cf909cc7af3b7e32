#pragma once
#include <string>
#include <vector>

#include "engine/core/ContentError.h"

namespace Spellpath {

// Reads a content folder the way the game does, without waking anything:
// every scene under scenes/, every template and configuration asset, and
// every other file an asset reader knows (images). README files and files
// no reader knows are left out. Types must be registered first.
class ContentValidator {
public:
    explicit ContentValidator(std::string root);

    // Reads everything; each fault names its file under the root, the JSON
    // pointer of the field and the message. A file stops at its first fault.
    void Run();

    int filesRead() const { return _filesRead; }
    const std::vector<Engine::ContentError>& faults() const { return _faults; }

private:
    void Fault(const std::string& file, const std::string& pointer, const std::string& message);

    std::string _root;
    int _filesRead = 0;
    std::vector<Engine::ContentError> _faults;
};

}  // namespace Spellpath
