#include "tools/Sounds.h"

#include <algorithm>
#include <cmath>
#include <QtEndian>

#include "base/Numbers.h"
#include "tools/Random.h"

namespace pwdata {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A mono buffer of doubles in -1..1, quantised at the end.
using Buffer = std::vector<double>;

int samplesFor(double seconds)
{
    return int(pw::RoundHalfEven(seconds * kSampleRate));
}

// Linear attack and release so that no sound starts or stops with a click.
double envelope(int i, int n, int attack, int release)
{
    double e = 1.0;
    if (attack > 0 && i < attack) e = double(i) / attack;
    if (release > 0 && i >= n - release) e = std::min(e, double(n - 1 - i) / release);
    return std::max(e, 0.0);
}

// Adds a tone of `seconds` at `start` (seconds): a sine with a few
// harmonics (weights in `harmonics`, the fundamental first).
void addTone(Buffer& b, double start, double seconds, double freq, double amp,
             std::initializer_list<double> harmonics = {1.0})
{
    const int first = samplesFor(start);
    const int n = samplesFor(seconds);
    if (int(b.size()) < first + n) b.resize(std::size_t(first + n), 0.0);
    const int edge = std::min(samplesFor(0.006), n / 4);
    double norm = 0;
    for (double h : harmonics) norm += std::fabs(h);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        double v = 0;
        int k = 1;
        for (double h : harmonics) {
            v += h * std::sin(kTwoPi * freq * k * t);
            ++k;
        }
        b[std::size_t(first + i)] += amp * envelope(i, n, edge, edge) * v / norm;
    }
}

std::vector<int16_t> quantise(const Buffer& b)
{
    std::vector<int16_t> out;
    out.reserve(b.size());
    for (double v : b) {
        const double c = std::clamp(v, -1.0, 1.0);
        out.push_back(pw::ClampInt16(c * 32767.0));
    }
    return out;
}

void putTag(QByteArray& a, const char* tag) { a.append(tag, 4); }
void putU32(QByteArray& a, uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    a.append(b, 4);
}
void putU16(QByteArray& a, uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    a.append(b, 2);
}

}  // namespace

QByteArray WavFile(const std::vector<int16_t>& samples, int sampleRate)
{
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    QByteArray a;
    a.reserve(int(44 + dataBytes));
    putTag(a, "RIFF");
    putU32(a, 36 + dataBytes);
    putTag(a, "WAVE");
    putTag(a, "fmt ");
    putU32(a, 16);                        // PCM format chunk size
    putU16(a, 1);                         // PCM
    putU16(a, 1);                         // mono
    putU32(a, uint32_t(sampleRate));
    putU32(a, uint32_t(sampleRate) * 2);  // bytes per second
    putU16(a, 2);                         // block align
    putU16(a, 16);                        // bits per sample
    putTag(a, "data");
    putU32(a, dataBytes);
    for (int16_t s : samples) putU16(a, uint16_t(s));
    return a;
}

std::vector<int16_t> TimeWarningSamples()
{
    Buffer b;
    addTone(b, 0.00, 0.12, 880.0, 0.55, {1.0, 0.25, 0.1});
    addTone(b, 0.20, 0.12, 880.0, 0.55, {1.0, 0.25, 0.1});
    b.resize(std::size_t(samplesFor(0.36)), 0.0);
    return quantise(b);
}

std::vector<int16_t> TimeCountDownSamples()
{
    // Short enough to finish well within the second between two ticks.
    Buffer b;
    addTone(b, 0.0, 0.09, 1320.0, 0.5, {1.0, 0.2});
    b.resize(std::size_t(samplesFor(0.12)), 0.0);
    return quantise(b);
}

std::vector<int16_t> TimeExpiredSamples()
{
    // A buzzer: a low tone rich in odd harmonics, with a softer fifth below.
    Buffer b;
    addTone(b, 0.0, 0.9, 220.0, 0.45, {1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14});
    addTone(b, 0.0, 0.9, 146.83, 0.2, {1.0, 0.0, 0.33});
    return quantise(b);
}

std::vector<int16_t> TouchDownSamples()
{
    // C5 E5 G5 and a held C6.
    Buffer b;
    const double notes[] = {523.25, 659.25, 783.99};
    for (int i = 0; i < 3; ++i) addTone(b, 0.13 * i, 0.12, notes[i], 0.45, {1.0, 0.4, 0.15});
    addTone(b, 0.39, 0.40, 1046.5, 0.45, {1.0, 0.4, 0.15});
    return quantise(b);
}

std::vector<int16_t> WhistleSamples()
{
    // A pea whistle: a high tone trilled by the pea (a fast warble of its
    // pitch and loudness) with a breath of noise.
    Random rng(0x57681574ull);
    const int n = samplesFor(0.5);
    const int attack = samplesFor(0.02), release = samplesFor(0.06);
    Buffer b(std::size_t(n), 0.0);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const double trill = std::sin(kTwoPi * 28.0 * t);
        const double freq = 2900.0 + 180.0 * trill;
        phase += kTwoPi * freq / kSampleRate;
        const double tone = std::sin(phase) * (0.8 + 0.2 * trill);
        const double noise = rng.Between(-1.0, 1.0);
        b[std::size_t(i)] = 0.5 * envelope(i, n, attack, release) * (0.9 * tone + 0.1 * noise);
    }
    return quantise(b);
}

std::vector<int16_t> TickSamples()
{
    // A dry click: a fast-decaying burst.
    const int n = samplesFor(0.03);
    Buffer b(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const double decay = std::exp(-t / 0.004);
        b[std::size_t(i)] = 0.6 * decay * std::sin(kTwoPi * 2200.0 * t) * envelope(i, n, 8, 16);
    }
    return quantise(b);
}

std::vector<SoundFile> DefaultSounds()
{
    return {
        {QStringLiteral("TimeWarning.wav"), WavFile(TimeWarningSamples())},
        {QStringLiteral("TimeCountDown.wav"), WavFile(TimeCountDownSamples())},
        {QStringLiteral("TimeExpired.wav"), WavFile(TimeExpiredSamples())},
        {QStringLiteral("TouchDown.wav"), WavFile(TouchDownSamples())},
        {QStringLiteral("Whistle.wav"), WavFile(WhistleSamples())},
        {QStringLiteral("Tick.wav"), WavFile(TickSamples())},
    };
}

}  // namespace pwdata
