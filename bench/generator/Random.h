#pragma once

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// A seeded source of choices that gives the same sequence on every platform (the standard
// distributions are free to differ between libraries, the engine is not).
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_engine(seed) {}

    // 0 <= n < bound
    int below(int bound) { return static_cast<int>(m_engine() % static_cast<std::uint64_t>(bound)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

    // An index drawn by weight.
    int weighted(const std::vector<int> &weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int pick = below(total);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (pick < weights[i])
                return static_cast<int>(i);
            pick -= weights[i];
        }
        return static_cast<int>(weights.size()) - 1;
    }

    // An index where the first items come up far more often than the last (rank-frequency).
    int skewed(int count)
    {
        const double u = static_cast<double>(m_engine() >> 11) / static_cast<double>(1ULL << 53);
        return std::min(count - 1, static_cast<int>(u * std::sqrt(u) * count));
    }

    const QString &pick(const QStringList &items) { return items.at(below(static_cast<int>(items.size()))); }

    template<typename T>
    void shuffle(std::vector<T> &items)
    {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<size_t>(below(static_cast<int>(i)))]);
    }

private:
    std::mt19937_64 m_engine;
};
