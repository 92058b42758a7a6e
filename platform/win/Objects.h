// The table of live handles. Every handle the API gives out is a key in one
// table; each call looks its handle up (and checks the kind) before touching
// anything, so a null, freed or foreign handle is refused, never followed.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/win/Windows.h"

namespace win::detail {

enum class Kind { Dc, Bitmap, Font, Brush, Region, Window, Module, Resource, ActCtx };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    const Kind kind;
};

// Adds an object and returns its handle value. Handle values are never
// reused within a process, so a stale handle cannot name a newer object.
void* AddObject(std::unique_ptr<Object> object);
// The live object behind a handle, or null when the handle is unknown or
// freed (FindAny) or also when it is of another kind (FindObject).
Object* FindAny(const void* handle);
Object* FindObject(const void* handle, Kind kind);
template <class T> T* Find(const void* handle) {
    return static_cast<T*>(FindObject(handle, T::kKind));
}
// Frees the object behind a handle; false when the handle is not live.
bool RemoveObject(const void* handle);

} // namespace win::detail
