// A plain match-three resolver on one flat array: the yardstick a move of the game's rules is
// timed against (runs of three or more, clear, gravity, refill, cascade to rest; no specials).
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace crumble::bench {

class ReferenceResolver {
public:
    ReferenceResolver(int size, int colours, std::uint64_t seed) : n_(size), colours_(colours), state_(seed) {
        cells_.resize(static_cast<std::size_t>(n_ * n_));
        marks_.resize(cells_.size());
        Deal();
    }

    int Size() const { return n_; }

    // Fills the board afresh with no run standing (a board without a move is dealt again by the
    // caller; dealing is not part of a move).
    void Deal() {
        for (int i = 0; i < n_; ++i)
            for (int j = 0; j < n_; ++j) {
                std::uint8_t c;
                do c = Draw();
                while ((j >= 2 && At(i, j - 1) == c && At(i, j - 2) == c) ||
                       (i >= 2 && At(i - 1, j) == c && At(i - 2, j) == c));
                At(i, j) = c;
            }
    }

    // Exchanges cell a with its neighbour b. A swap that makes no run is put back and refused;
    // one that does is resolved to rest, every cascade included.
    bool Swap(int a, int b) {
        std::swap(cells_[static_cast<std::size_t>(a)], cells_[static_cast<std::size_t>(b)]);
        if (!MarkRuns()) {
            std::swap(cells_[static_cast<std::size_t>(a)], cells_[static_cast<std::size_t>(b)]);
            return false;
        }
        do Settle();
        while (MarkRuns());
        return true;
    }

private:
    std::uint8_t& At(int i, int j) { return cells_[static_cast<std::size_t>(i * n_ + j)]; }

    // One colour in 1..colours from a splitmix64 stream.
    std::uint8_t Draw() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<std::uint8_t>(1 + (((z >> 32) * static_cast<std::uint64_t>(colours_)) >> 32));
    }

    // Marks every cell in a row or column run of three or more; whether there was any.
    bool MarkRuns() {
        bool any = false;
        std::fill(marks_.begin(), marks_.end(), std::uint8_t{0});
        for (int line = 0; line < n_; ++line)
            for (int across = 0; across < 2; ++across) {
                auto cell = [&](int k) { return across ? line * n_ + k : k * n_ + line; };
                int start = 0;
                for (int k = 1; k <= n_; ++k) {
                    if (k < n_ &&
                        cells_[static_cast<std::size_t>(cell(k))] == cells_[static_cast<std::size_t>(cell(start))])
                        continue;
                    if (k - start >= 3) {
                        any = true;
                        for (int m = start; m < k; ++m) marks_[static_cast<std::size_t>(cell(m))] = 1;
                    }
                    start = k;
                }
            }
        return any;
    }

    // Clears the marked cells, lets each column fall and fills its top from the random stream.
    void Settle() {
        for (int j = 0; j < n_; ++j) {
            int to = n_ - 1;
            for (int i = n_ - 1; i >= 0; --i)
                if (!marks_[static_cast<std::size_t>(i * n_ + j)]) At(to--, j) = At(i, j);
            while (to >= 0) At(to--, j) = Draw();
        }
    }

    int n_;
    int colours_;
    std::uint64_t state_;
    std::vector<std::uint8_t> cells_;
    std::vector<std::uint8_t> marks_;
};

}  // namespace crumble::bench
