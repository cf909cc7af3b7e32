#pragma once
#include <cstring>
#include <stdexcept>

#include "engine/core/FieldVisitor.h"

namespace TestSupport {

// An authored field by its name, for objects whose authored fields are
// private; throws when there is no field of that name and type.
template <class T, class Owner>
T& AuthoredField(Owner& owner, const char* name) {
    Engine::FieldList list;
    owner.Fields(list);
    for (auto& [fieldName, field] : list.fields)
        if (std::strcmp(fieldName, name) == 0 && field.type == &Engine::FieldTypeOf<T>())
            return *static_cast<T*>(field.pointer);
    throw std::invalid_argument(name);
}

}  // namespace TestSupport
