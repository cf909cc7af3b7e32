#pragma once
#include <cstring>
#include <stdexcept>

#include "engine/core/FieldVisitor.h"

namespace TestSupport {

// Sets an authored reference field by its name, the way content reading
// does, for objects whose authored fields are private.
template <class Owner>
void SetAuthoredRef(Owner& owner, const char* name, Engine::Object* target) {
    Engine::FieldList list;
    owner.Fields(list);
    for (auto& [fieldName, field] : list.fields)
        if (std::strcmp(fieldName, name) == 0 && field.type->setRef) {
            if (!field.type->setRef(field.pointer, target)) throw std::invalid_argument(name);
            return;
        }
    throw std::invalid_argument(name);
}

}  // namespace TestSupport
