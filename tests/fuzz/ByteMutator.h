#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Deterministic mutations of a seed document, in the manner of a coverage-blind fuzzer:
// bit flips, odd bytes, cut, doubled and repeated ranges, and tokens that parsers of our
// XML documents and archives are sensitive to. The same seed number gives the same cases.
class ByteMutator final
{
public:
    explicit ByteMutator (uint32_t seed);

    std::vector<uint8_t> mutate (const std::vector<uint8_t>& original);

private:
    size_t pick (size_t upperExclusive);
    void mutateOnce (std::vector<uint8_t>& bytes);

    std::mt19937 random;
};
