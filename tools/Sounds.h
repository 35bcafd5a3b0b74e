// The program's sounds, synthesised: the draft clock's warning, countdown
// and expiry signals and the mini-game's touchdown fanfare, whistle and
// clock tick. Each is a short 16-bit PCM mono WAVE file.
#pragma once

#include <cstdint>
#include <vector>
#include <QByteArray>
#include <QString>

namespace pwdata {

constexpr int kSampleRate = 22050;

// A complete WAVE file ("RIFF" / "WAVE", a 16-byte PCM "fmt " chunk, one
// "data" chunk) holding the samples, mono, 16 bits, at `sampleRate`.
QByteArray WavFile(const std::vector<int16_t>& samples, int sampleRate = kSampleRate);

struct SoundFile {
    QString name;  // file name in the program folder, e.g. "TimeWarning.wav"
    QByteArray bytes;
};

// The six sounds in a fixed order: TimeWarning, TimeCountDown, TimeExpired,
// TouchDown, Whistle, Tick.
std::vector<SoundFile> DefaultSounds();

// The samples of each sound (exposed for tests and for tuning).
std::vector<int16_t> TimeWarningSamples();    // two short high beeps
std::vector<int16_t> TimeCountDownSamples();  // one short beep, played every second
std::vector<int16_t> TimeExpiredSamples();    // a low buzzer
std::vector<int16_t> TouchDownSamples();      // a rising four-note fanfare
std::vector<int16_t> WhistleSamples();        // a referee's trilled whistle
std::vector<int16_t> TickSamples();           // a dry click

}  // namespace pwdata
