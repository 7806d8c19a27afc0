/*
 * Maps a pair of pointers, given in either order, to a slot number by linear probing in a
 * power-of-two table. Find and Insert put the lower address first, so both orders reach the same
 * entry. A negative value marks a free cell and ends a probe, so stored values must be 0 or more.
 */
#include "PairIndex2D.h"

#include <utility>

namespace engine {

uint64_t PairIndex2D::Hash(const void* a, const void* b) {
    auto x = reinterpret_cast<uint64_t>(a), y = reinterpret_cast<uint64_t>(b);
    uint64_t h = x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull + (x << 6) + (x >> 2));
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

int PairIndex2D::Find(const void* a, const void* b) const {
    if (table_.empty()) return -1;
    if (b < a) std::swap(a, b);
    size_t mask = table_.size() - 1;
    for (size_t i = Hash(a, b) & mask;; i = (i + 1) & mask) {
        const Entry& e = table_[i];
        if (e.value < 0) return -1;
        if (e.a == a && e.b == b) return e.value;
    }
}

void PairIndex2D::Insert(const void* a, const void* b, int value) {
    // Staying at most half full guarantees a free cell to stop the probe loops. With 32 of 64
    // cells used, the next Insert doubles the table, even if it only updates a pair.
    if ((used_ + 1) * 2 > table_.size()) Grow();
    if (b < a) std::swap(a, b);
    size_t mask = table_.size() - 1;
    for (size_t i = Hash(a, b) & mask;; i = (i + 1) & mask) {
        Entry& e = table_[i];
        if (e.value < 0) {
            e = {a, b, value};
            ++used_;
            return;
        }
        if (e.a == a && e.b == b) {
            e.value = value;
            return;
        }
    }
}

void PairIndex2D::Clear() {
    for (Entry& e : table_) e = Entry{};
    used_ = 0;
}

void PairIndex2D::Grow() {
    std::vector<Entry> old;
    old.swap(table_);
    table_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    used_ = 0;
    for (const Entry& e : old)
        if (e.value >= 0) Insert(e.a, e.b, e.value);
}

}  // namespace engine
