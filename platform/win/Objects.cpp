#include "platform/win/Objects.h"

#include <unordered_map>

namespace win::detail {
namespace {

struct Table {
    std::unordered_map<std::uintptr_t, std::unique_ptr<Object>> objects;
    // A few recent look-ups: every drawing call looks up its DCs and their
    // bitmaps, mostly the same few again and again. Cleared on removal.
    struct Recent {
        std::uintptr_t key = 0;
        Object* object = nullptr;
    };
    Recent recent[8];
    // Starts well above the integer-resource range and steps by 4 so that a
    // handle never looks like a small integer or an odd pointer.
    std::uintptr_t next = 0x10000;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

void* AddObject(std::unique_ptr<Object> object) {
    Table& t = table();
    const std::uintptr_t key = t.next;
    t.next += 4;
    t.objects.emplace(key, std::move(object));
    return reinterpret_cast<void*>(key);
}

Object* FindAny(const void* handle) {
    Table& t = table();
    const auto key = reinterpret_cast<std::uintptr_t>(handle);
    Table::Recent& slot = t.recent[(key >> 2) & 7];
    if (key != 0 && slot.key == key) return slot.object;
    const auto it = t.objects.find(key);
    if (it == t.objects.end()) return nullptr;
    slot = {key, it->second.get()};
    return slot.object;
}

Object* FindObject(const void* handle, Kind kind) {
    Object* o = FindAny(handle);
    return o != nullptr && o->kind == kind ? o : nullptr;
}

bool RemoveObject(const void* handle) {
    Table& t = table();
    const auto key = reinterpret_cast<std::uintptr_t>(handle);
    Table::Recent& slot = t.recent[(key >> 2) & 7];
    if (slot.key == key) slot = {};
    return t.objects.erase(key) != 0;
}

} // namespace win::detail
