#include "platform/win/Objects.h"

#include <unordered_map>

namespace win::detail {
namespace {

struct Table {
    std::unordered_map<std::uintptr_t, std::unique_ptr<Object>> objects;
    // Starts well above the integer-resource range and steps by 4 so that a
    // handle never looks like a small integer or an odd pointer.
    std::uintptr_t next = 0x10000;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

void* AddObject(std::unique_ptr<Object> object) {
    Table& t = table();
    const std::uintptr_t key = t.next;
    t.next += 4;
    t.objects.emplace(key, std::move(object));
    return reinterpret_cast<void*>(key);
}

Object* FindAny(const void* handle) {
    Table& t = table();
    const auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second.get();
}

Object* FindObject(const void* handle, Kind kind) {
    Object* o = FindAny(handle);
    return o != nullptr && o->kind == kind ? o : nullptr;
}

bool RemoveObject(const void* handle) {
    return table().objects.erase(reinterpret_cast<std::uintptr_t>(handle)) != 0;
}

}  // namespace win::detail
