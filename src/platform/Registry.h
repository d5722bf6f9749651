// A live list of the components of one kind, so draws and point queries need not walk the tree.
#pragma once

#include <cstdint>
#include <vector>

namespace crumble {

class Engine;

namespace detail {

// Members add themselves on construction and leave on destruction; each remembers the engine it
// was made in (tests run several engines one after another) and a creation serial.
template <class T>
class Registry {
public:
    static std::vector<T*>& Members() {
        static thread_local std::vector<T*> members;
        return members;
    }
    static std::uint64_t NextSerial() {
        static thread_local std::uint64_t serial = 0;
        return ++serial;
    }
    static void Add(T* member) { Members().push_back(member); }
    static void Remove(T* member) {
        auto& m = Members();
        for (std::size_t i = 0; i < m.size(); ++i)
            if (m[i] == member) {
                m.erase(m.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
};

// The engine current while constructing (none outside any engine).
Engine* CurrentEngineOrNone();

}  // namespace detail
}  // namespace crumble
