#pragma once
// Open-addressing map from an unordered pair of pointers to a slot number.
// Its table only grows, so a steady step allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PairIndex2D {
public:
    int Find(const void* a, const void* b) const;
    void Insert(const void* a, const void* b, int value);
    void Clear();

private:
    struct Entry {
        const void* a = nullptr;
        const void* b = nullptr;
        int value = -1;
    };
    static uint64_t Hash(const void* a, const void* b);
    void Grow();
    std::vector<Entry> table_;
    size_t used_ = 0;
};

}  // namespace engine
