#pragma once
// Measurements of rendered sound for the audio tests.
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::test {

// Left channel of interleaved stereo.
inline std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> m(stereo.size() / 2);
    for (size_t i = 0; i < m.size(); ++i) m[i] = stereo[2 * i];
    return m;
}

inline std::vector<float> Slice(const std::vector<float>& s, size_t from, size_t count) {
    if (from >= s.size()) return {};
    return std::vector<float>(s.begin() + from, s.begin() + std::min(s.size(), from + count));
}

// Frequency from sign changes (two per period).
inline double ZeroCrossingHz(const std::vector<float>& s, int rate) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return s.empty() ? 0 : crossings * rate / (2.0 * s.size());
}

inline double Rms(const std::vector<float>& s) {
    double e = 0;
    for (float x : s) e += double(x) * x;
    return s.empty() ? 0 : std::sqrt(e / s.size());
}

inline float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

// Share of the energy above ~rate/8: the first difference weighs highs.
inline double HighShare(const std::vector<float>& s) {
    double d = 0, e = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        double x = s[i] - s[i - 1];
        d += x * x;
        e += double(s[i]) * s[i];
    }
    return e > 0 ? d / (4 * e) : 0;
}

// Amplitude of one frequency (Goertzel), normalised so a unit sine gives ~1.
inline double ToneLevel(const std::vector<float>& s, double hz, int rate) {
    double w = 2 * std::numbers::pi * hz / rate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (float x : s) {
        double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return s.empty() ? 0 : 2 * std::sqrt(std::max(power, 0.0)) / s.size();
}

}  // namespace engine::test
