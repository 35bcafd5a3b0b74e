// A small deterministic random source for the data generators: the same
// seed gives the same sequence on every machine and every build, which the
// standard library's distributions do not promise.
#pragma once

#include <cmath>
#include <cstdint>

namespace pwdata {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    // SplitMix64.
    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1), 53 bits.
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

    // Uniform in [lo, hi).
    double Between(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

    // Uniform integer in [0, n), n > 0.
    int Below(int n) { return int(Next() % uint64_t(n)); }

    // A standard normal value (Box-Muller, one value per call).
    double Normal()
    {
        double u = Uniform();
        while (u <= 0) u = Uniform();
        const double v = Uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

    // A normal value with the given mean and spread, kept within
    // mean +- 2.5 spreads so one unlucky draw never makes an absurd figure.
    double Around(double mean, double spread)
    {
        double n = Normal();
        if (n > 2.5) n = 2.5;
        if (n < -2.5) n = -2.5;
        return mean + spread * n;
    }

private:
    uint64_t state_;
};

}  // namespace pwdata
