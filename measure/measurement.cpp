// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/measurement.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace
{
QString tr(const char* text)
{
    // Translated under the context "Measurement".
    return QCoreApplication::translate("Measurement", text);
}

constexpr float kClipLevel = 0.999f;

double dbfs(double linear)
{
    // The 1e-12 floor puts silence at -240 dBFS instead of minus infinity.
    return 20.0 * std::log10(std::max(linear, 1e-12));
}
} // namespace

bool checkLevel(const std::vector<float>& recorded, double minimumPeakDbfs, double* peakDbfs, QString* error)
{
    float peak = 0.0f;
    for (float v : recorded)
        peak = std::max(peak, std::abs(v));
    *peakDbfs = dbfs(peak);
    // Clipping is tested before level, so a clipped take reports clipping. peakDbfs is set even
    // when the take is refused, and an empty recording counts as too low.
    if (peak >= kClipLevel) {
        *error = tr("The input clipped: lower the sweep level or the input gain and measure again.");
        return false;
    }
    if (*peakDbfs < minimumPeakDbfs) {
        *error = tr("The input is too low (peak %1 dBFS, at least %2 dBFS needed): check the connection, "
                    "raise the sweep level or the input gain.")
                     .arg(*peakDbfs, 0, 'f', 1)
                     .arg(minimumPeakDbfs, 0, 'f', 0);
        return false;
    }
    return true;
}

bool measure(AudioIo& io, const MeasureSettings& settings, const MeasureProgress& progress,
    const std::atomic<bool>* cancel, MeasureResult* result, QString* error)
{
    const ExpSweep sweep(settings.sweep);
    const std::vector<float> played = sweep.playBuffer();
    // Sized to one take, the length of the play buffer.
    const SweepDeconvolver deconvolver(sweep, played.size());
    const int sweeps = std::max(settings.sweeps, 1);
    const size_t frame = played.size();
    // All takes in one stream, back to back: the silent take first (it also lets the sound
    // server settle), then the sweeps. One stream means one start-up and one latency for all.
    const int first = settings.noiseTake ? 1 : 0;
    // With a noise take and three sweeps the program holds four frames. Frame 0 stays zero.
    std::vector<float> program(frame * size_t(first + sweeps), 0.0f);
    for (int i = 0; i < sweeps; ++i)
        std::copy(played.begin(), played.end(), program.begin() + std::ptrdiff_t(frame * size_t(first + i)));
    float lastPeak = 0.0f;
    // Recording fills the bar to 95%; the final progress(1.0) completes it after the analysis.
    // Each call also keeps the latest peak for that final call.
    const auto takeProgress = [&](double fraction, float peak) {
        lastPeak = peak;
        if (progress)
            progress(0.95 * std::clamp(fraction, 0.0, 1.0), peak);
    };

    MeasureResult r;
    r.sampleRate = settings.sweep.sampleRate;
    DuplexRequest request = settings.audio;
    request.sampleRate = settings.sweep.sampleRate;
    std::vector<float> recorded;
    // When playAndRecord fails, its error is returned as set.
    if (!io.playAndRecord(request, program, &recorded, takeProgress, cancel, error))
        return false;
    const auto take = [&](int i) {
        // Take i spans `frame` samples from i·frame, so `recorded` must hold at least as many
        // samples as `program`.
        const auto begin = recorded.begin() + std::ptrdiff_t(frame * size_t(i));
        return std::vector<float>(begin, begin + std::ptrdiff_t(frame));
    };

    std::vector<double> noiseImpulse;
    if (settings.noiseTake) {
        const std::vector<float> silence = take(0);
        double sum = 0.0;
        for (float v : silence)
            sum += double(v) * v;
        // The max with 1 keeps a zero-length take from dividing by zero.
        r.noiseRmsDbfs = dbfs(std::sqrt(sum / double(std::max<size_t>(silence.size(), 1))));
        // The silence goes through the same deconvolution, so its floor is directly comparable
        // with the response.
        noiseImpulse = deconvolver.impulseResponse(std::vector<double>(silence.begin(), silence.end()));
    }

    std::vector<std::vector<double>> impulses;
    // -240 matches dbfs's floor, so every take can raise it.
    r.inputPeakDbfs = -240.0;
    for (int i = 0; i < sweeps; ++i) {
        const std::vector<float> one = take(first + i);
        double peakDbfs = 0.0;
        // Any take failing the level check fails the whole measurement before anything is
        // averaged.
        if (!checkLevel(one, settings.minimumPeakDbfs, &peakDbfs, error))
            return false;
        r.inputPeakDbfs = std::max(r.inputPeakDbfs, peakDbfs);
        impulses.push_back(deconvolver.impulseResponse(std::vector<double>(one.begin(), one.end())));
    }
    // Cancellation is checked here, once, after all takes are deconvolved.
    if (cancel && cancel->load()) {
        *error = QCoreApplication::translate("RtAudioIo", "Cancelled.");
        return false;
    }

    r.impulse = averageAligned(impulses);
    r.peak = findPeak(r.impulse);
    // The tail must hold the latency and the decay after it; later than that, the end of the
    // sweep was never recorded.
    if (r.peak > settings.sweep.tailSamples * 3 / 4) {
        *error = tr("The sound came back later than the tail of the take allows; measure with a longer tail.");
        return false;
    }
    r.latencyMs = 1000.0 * r.peak / r.sampleRate;
    const std::vector<double>& grid = responseGrid();
    r.response = responseOf(r.impulse, r.sampleRate, r.peak, settings.window, grid, settings.smoothing);
    if (!noiseImpulse.empty())
        r.noiseFloor = responseOf(noiseImpulse, r.sampleRate, r.peak, settings.window, grid, settings.smoothing);
    if (settings.maxHarmonic >= 2)
        r.distortion = harmonicDistortion(
            r.impulse, r.sampleRate, r.peak, sweep, grid, settings.maxHarmonic, std::max(settings.smoothing, 0));
    if (progress)
        progress(1.0, lastPeak);
    *result = std::move(r);
    return true;
}
