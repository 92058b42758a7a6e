// The reader's memory bound against what the tree really allocates. The
// program's operator new counts the bytes asked for, so the test knows the
// tree's allocations to the byte; the reader's own count is found from the
// outside: it refuses a text exactly when that count passes
// kTreeBytesPerInputByte per byte of text plus kTreeBaseBytes, and trailing
// white space changes the size of a text but nothing else.
#include "platform/vcl/FormText.h"
#include "platform/vcl/SysUtils.h"
#include "tests/support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// Bytes asked for and not yet given back, each block's size kept in front of
// it (16 bytes, so the block keeps malloc's alignment).
std::atomic<std::size_t> gLiveBytes{0};
constexpr std::size_t kHeader = 16;

void* Allocate(std::size_t n) {
    void* raw = std::malloc(n + kHeader);
    if (!raw) throw std::bad_alloc();
    *static_cast<std::size_t*>(raw) = n;
    gLiveBytes += n;
    return static_cast<char*>(raw) + kHeader;
}

void Release(void* p) noexcept {
    if (!p) return;
    void* raw = static_cast<char*>(p) - kHeader;
    gLiveBytes -= *static_cast<std::size_t*>(raw);
    std::free(raw);
}

} // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}

namespace vcl::dfm {
namespace {

// ---- what a tree holds on the heap, walked from its types ----

template <class S> std::size_t StringBytes(const S& s) {
    static const std::size_t inPlace = S().capacity();
    return s.capacity() > inPlace ? (s.capacity() + 1) * sizeof(typename S::value_type) : 0;
}

template <class V> std::size_t BufferBytes(const V& v) {
    return v.capacity() * sizeof(typename V::value_type);
}

std::size_t TreeBytes(const Value& v);

std::size_t TreeBytes(const Property& p) {
    return StringBytes(p.name) + TreeBytes(p.value);
}

std::size_t TreeBytes(const Value& v) {
    if (const Float* f = v.As<Float>()) return StringBytes(f->text);
    if (const std::u16string* s = v.As<std::u16string>()) return StringBytes(*s);
    if (const Ident* i = v.As<Ident>()) return StringBytes(i->name);
    if (const Set* s = v.As<Set>()) {
        std::size_t n = BufferBytes(s->members);
        for (const std::string& m : s->members)
            n += StringBytes(m);
        return n;
    }
    if (const List* l = v.As<List>()) {
        std::size_t n = BufferBytes(l->items);
        for (const Value& item : l->items)
            n += TreeBytes(item);
        return n;
    }
    if (const Binary* b = v.As<Binary>()) return BufferBytes(b->bytes);
    if (const Collection* c = v.As<Collection>()) {
        std::size_t n = BufferBytes(c->items);
        for (const CollectionItem& item : c->items) {
            n += BufferBytes(item.properties);
            for (const Property& p : item.properties)
                n += TreeBytes(p);
        }
        return n;
    }
    return 0;
}

std::size_t TreeBytes(const Object& o) {
    std::size_t n = StringBytes(o.name) + StringBytes(o.className) + BufferBytes(o.properties) +
                    BufferBytes(o.children);
    for (const Property& p : o.properties)
        n += TreeBytes(p);
    for (const Object& c : o.children)
        n += TreeBytes(c);
    return n;
}

// ---- texts dense in one kind of node ----

// Every container gets a power of two of entries, so that none is left with
// spare room a later trim gives back: the reader's count at its peak is then
// the tree's size at the end. A list of 2^17 integers (80 bytes of tree for
// 2 bytes of text) makes each text denser than the bound, so that the
// reader's count decides whether it is read.
struct MixCase {
    const char* what;
    std::string body; // properties and children of the root after the list
};

std::string Repeat(std::string_view unit, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += unit;
    return out;
}

constexpr std::size_t kItems = 1u << 12;
const std::string kLongWord = "Abcdefghijklmnopqrstuvwxyz"; // beyond any string's own room

std::string Text(const MixCase& c) {
    return "object A: TA\n  M = (" + Repeat("1 ", 1u << 17) + ")\n" + c.body + "end\n";
}

const MixCase kMixes[] = {
    {"identifiers in a list", "  L = (" + Repeat(kLongWord + " ", kItems) + ")\n"},
    {"dotted identifiers in a list",
     "  L = (" + Repeat("Form1." + kLongWord + " ", kItems) + ")\n"},
    {"set members", "  S = [" + kLongWord + Repeat("," + kLongWord, kItems - 1) + "]\n"},
    {"property names", Repeat("  " + kLongWord + " = 1\n", 2 * kItems - 1)},
    {"dotted property names", Repeat("  Font." + kLongWord + " = 1\n", 2 * kItems - 1)},
    {"object names and class names",
     Repeat("  object " + kLongWord + ": T" + kLongWord + "\n  end\n", kItems)},
    {"class names of unnamed objects", Repeat("  object T" + kLongWord + " end\n", kItems)},
    {"float spellings in a list",
     "  L = (" + Repeat("1.0000000000000000000000001 ", kItems) + ")\n"},
    {"strings in a list", "  L = (" + Repeat("'" + kLongWord + "' ", kItems) + ")\n"},
    {"small binary blocks in a list",
     "  L = (" + Repeat("{00112233445566778899AABBCCDDEEFF}", kItems) + ")\n"},
    {"a large binary block", "  B = {" + Repeat("0123456789ABCDEF", 1u << 14) + "}\n"},
    {"property names of collection items",
     "  C = <" + Repeat("item " + kLongWord + " = 1 end ", kItems) + ">\n"},
};

void PrintTo(const MixCase& c, std::ostream* os) {
    *os << c.what;
}

class ChargedMemory : public ::testing::TestWithParam<MixCase> {};

TEST_P(ChargedMemory, IsWhatTheTreeAllocates) {
    const std::string text = Text(GetParam());
    const auto read = [&](std::size_t size) {
        return ReadText(text + std::string(size - text.size(), ' '));
    };

    // What the tree allocates, to the byte: the walk agrees with the bytes
    // that stay allocated once the text is read.
    const std::size_t roomy = 64 * text.size();
    std::size_t tree = 0;
    {
        const std::string padded = text + std::string(roomy - text.size(), ' ');
        const std::size_t before = gLiveBytes;
        const Object root = ReadText(padded);
        ASSERT_EQ(gLiveBytes - before, TreeBytes(root));
        tree = TreeBytes(root);
    }
    ASSERT_GT(tree, kTreeBytesPerInputByte * text.size() + kTreeBaseBytes)
        << "the text is not dense enough to find the reader's count";

    // The smallest text the tree may come from, by the bound: read at that
    // size, refused one byte below it.
    const std::size_t fits =
        (tree - kTreeBaseBytes + kTreeBytesPerInputByte - 1) / kTreeBytesPerInputByte;
    EXPECT_NO_THROW(read(fits)) << "the reader counts more than the tree allocates";
    try {
        read(fits - 1);
        ADD_FAILURE() << "the reader counts less than the " << tree << " bytes the tree allocates";
    } catch (const Exception& e) {
        EXPECT_THAT(e.Message(), ::testing::HasSubstr("bytes of memory"));
    }
}

INSTANTIATE_TEST_SUITE_P(Dense, ChargedMemory, ::testing::ValuesIn(kMixes),
                         [](const auto& i) { return testsupport::ParamName(i.param.what); });

} // namespace
} // namespace vcl::dfm
