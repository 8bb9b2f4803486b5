// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/rtaudioio.h"

#include <RtAudio.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace
{

// Looks strings up under the "RtAudioIo" translation context, so the messages below are translated
// as that class's.
QString tr(const char* text)
{
    return QCoreApplication::translate("RtAudioIo", text);
}

// The interfaces tried, best first; JACK and the dummy are left out (no JACK server is
// expected, and probing it prints to the terminal). Only the first interface that lists a
// device is used: with a sound server running, the hardware behind it is the server's.
std::vector<RtAudio::Api> usableApis()
{
    // The result keeps the order of the fixed list below, not the library's: with PulseAudio and
    // ALSA both compiled in, PulseAudio is tried first.
    std::vector<RtAudio::Api> compiled;
    RtAudio::getCompiledApi(compiled);
    std::vector<RtAudio::Api> apis;
    for (RtAudio::Api api : { RtAudio::LINUX_PULSE, RtAudio::WINDOWS_WASAPI, RtAudio::LINUX_ALSA }) {
        if (std::find(compiled.begin(), compiled.end(), api) != compiled.end())
            apis.push_back(api);
    }
    return apis;
}

// Prefixing the interface's display name keeps one card listed by two interfaces apart; find()
// compares against this same string, so devices() and find() must build it the same way.
QString deviceName(RtAudio::Api api, const std::string& name)
{
    return QString::fromStdString(RtAudio::getApiDisplayName(api)) + QStringLiteral(": ")
        + QString::fromStdString(name);
}

// `api` and `index` mean something only when `ok` is true; a default-constructed Found is "not
// found".
struct Found {
    RtAudio::Api api = RtAudio::UNSPECIFIED;
    unsigned int index = 0;
    bool ok = false;
};

// The device named `name` (as devices() lists it) with the channels wanted; empty: the
// default one; only the first interface that lists devices is searched.
Found find(const QString& name, bool output)
{
    // An interface with no devices is skipped, but the first one reporting any device ends the
    // search at the return below, even when the wanted device is not among them.
    for (RtAudio::Api api : usableApis()) {
        RtAudio audio(api);
        audio.showWarnings(false);
        const unsigned int count = audio.getDeviceCount();
        if (count == 0)
            continue;
        for (unsigned int i = 0; i < count; ++i) {
            const RtAudio::DeviceInfo info = audio.getDeviceInfo(i);
            // Devices that could not be probed or have no channels in the wanted direction are
            // passed over; an empty name picks that direction's default device.
            if (!info.probed || (output ? info.outputChannels : info.inputChannels) == 0)
                continue;
            const bool isDefault = output ? info.isDefaultOutput : info.isDefaultInput;
            if (name.isEmpty() ? isDefault : deviceName(api, info.name) == name)
                return { api, i, true };
        }
        return {};
    }
    return {};
}

// Shared between the waiting thread and RtAudio's callback thread; the positions are the
// only fields both touch.
struct Transfer {
    // Both vectors belong to the caller of playAndRecord() and outlive the stream; `recorded` is
    // already sized to `played`.
    const std::vector<float>* played = nullptr;
    std::vector<float>* recorded = nullptr;
    unsigned int outputChannels = 1;
    unsigned int inputChannels = 1;
    std::atomic<size_t> position { 0 };
    std::atomic<float> peak { 0.0f };
    std::atomic<bool> overflow { false };
};

// Runs on RtAudio's thread once per block of `frames` interleaved frames: each output channel gets
// the same mono sample, and only input channel 0 is kept (stride inputChannels). Past the end of
// `played` it plays silence and records nothing. With 1000 samples, position 768 and 512 frames,
// frames 0…231 carry samples 768…999, the rest is silence, and position becomes 1000. Returning 0
// keeps the stream running.
int callback(void* output, void* input, unsigned int frames, double, RtAudioStreamStatus status, void* data)
{
    auto* t = static_cast<Transfer*>(data);
    if (status & RTAUDIO_INPUT_OVERFLOW)
        t->overflow = true;
    // Only this callback writes `position`; the waiting thread only reads it.
    const size_t start = t->position.load();
    const size_t total = t->played->size();
    auto* out = static_cast<float*>(output);
    const auto* in = static_cast<const float*>(input);
    // The peak accumulates from the value the waiting thread last reset with exchange(0).
    float peak = t->peak.load();
    for (unsigned int f = 0; f < frames; ++f) {
        const size_t n = start + f;
        const float x = n < total ? (*t->played)[n] : 0.0f;
        for (unsigned int c = 0; c < t->outputChannels; ++c)
            out[f * t->outputChannels + c] = x;
        if (n < total) {
            const float y = in[f * t->inputChannels];
            (*t->recorded)[n] = y;
            peak = std::max(peak, std::abs(y));
        }
    }
    t->peak = peak;
    // Clamped to the buffer's size so the waiting loop's `position < size` test ends exactly at
    // the end.
    t->position = std::min(total, start + frames);
    return 0;
}

} // namespace

RtAudioIo::RtAudioIo() = default;
RtAudioIo::~RtAudioIo() = default;

// Collects every probed device of the first interface that yields any; on an RtAudioError the
// devices gathered so far are returned, with the message in `error` when given.
std::vector<AudioDeviceInfo> RtAudioIo::devices(QString* error)
{
    std::vector<AudioDeviceInfo> list;
    try {
        for (RtAudio::Api api : usableApis()) {
            RtAudio audio(api);
            audio.showWarnings(false);
            const unsigned int count = audio.getDeviceCount();
            for (unsigned int i = 0; i < count; ++i) {
                const RtAudio::DeviceInfo info = audio.getDeviceInfo(i);
                if (!info.probed)
                    continue;
                AudioDeviceInfo d;
                d.name = deviceName(api, info.name);
                d.outputChannels = int(info.outputChannels);
                d.inputChannels = int(info.inputChannels);
                d.defaultOutput = info.isDefaultOutput;
                d.defaultInput = info.isDefaultInput;
                list.push_back(d);
            }
            if (!list.empty())
                break;
        }
    } catch (const RtAudioError& e) {
        if (error)
            *error = QString::fromStdString(e.getMessage());
    }
    return list;
}

bool RtAudioIo::playAndRecord(const DuplexRequest& request, const std::vector<float>& played,
    std::vector<float>* recorded, const DuplexProgress& progress, const std::atomic<bool>* cancel, QString* error)
{
    try {
        const Found out = find(request.outputDevice, true);
        const Found in = find(request.inputDevice, false);
        if (!out.ok || !in.ok) {
            // The message names the output when it is missing, else the input.
            const QString& name = !out.ok ? request.outputDevice : request.inputDevice;
            if (name.isEmpty())
                *error = !out.ok ? tr("No sound output found.") : tr("No sound input found.");
            else
                *error = !out.ok ? tr("The output device \"%1\" is not present.").arg(name)
                                 : tr("The input device \"%1\" is not present.").arg(name);
            return false;
        }
        // Output and input share one duplex stream opened on a single RtAudio instance, so they
        // must come from one interface.
        if (out.api != in.api) {
            *error = tr("Output and input must be devices of the same audio system.");
            return false;
        }
        RtAudio audio(out.api);
        audio.showWarnings(false);
        const RtAudio::DeviceInfo outInfo = audio.getDeviceInfo(out.index);
        const RtAudio::DeviceInfo inInfo = audio.getDeviceInfo(in.index);

        Transfer transfer;
        transfer.played = &played;
        // Sized up front so the callback writes by index and never allocates on the audio thread.
        recorded->assign(played.size(), 0.0f);
        transfer.recorded = recorded;
        // At most two channels each way; find() guaranteed at least one in each direction.
        transfer.outputChannels = std::min(2u, outInfo.outputChannels);
        transfer.inputChannels = std::min(2u, inInfo.inputChannels);

        RtAudio::StreamParameters outParams;
        outParams.deviceId = out.index;
        outParams.nChannels = transfer.outputChannels;
        RtAudio::StreamParameters inParams;
        inParams.deviceId = in.index;
        inParams.nChannels = transfer.inputChannels;
        RtAudio::StreamOptions options;
        options.streamName = "velmo Korvi measurement";
        // Passed by pointer because openStream() may change the block size it actually uses.
        unsigned int frames = 512;
        audio.openStream(&outParams, &inParams, RTAUDIO_FLOAT32, unsigned(request.sampleRate), &frames, &callback,
            &transfer, &options);
        audio.startStream();
        float lastPeak = 0.0f;
        bool cancelled = false;
        // Polls every 20 ms; the loop also ends when the stream stops by itself before the buffer
        // is done.
        while (transfer.position.load() < played.size()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (cancel && cancel->load()) {
                cancelled = true;
                break;
            }
            if (!audio.isStreamRunning())
                break;
            // exchange() hands over the peak since the previous poll and starts the next one at
            // zero; the max with 1 keeps the divisor nonzero.
            lastPeak = transfer.peak.exchange(0.0f);
            if (progress)
                progress(double(transfer.position.load()) / double(std::max<size_t>(played.size(), 1)), lastPeak);
        }
        // Aborting drops what is still queued; the stream is closed before each of the results
        // below.
        if (audio.isStreamRunning())
            audio.abortStream();
        audio.closeStream();
        // Cancellation is reported first, then a short transfer, then an overflow, which fails
        // even a complete pass because the recording has gaps.
        if (cancelled) {
            *error = tr("Cancelled.");
            return false;
        }
        if (transfer.position.load() < played.size()) {
            *error = tr("The audio stream stopped before the end of the sweep.");
            return false;
        }
        if (transfer.overflow.load()) {
            *error = tr("Samples were lost while recording (input overflow); try again.");
            return false;
        }
        return true;
    } catch (const RtAudioError& e) {
        *error = tr("Audio error: %1").arg(QString::fromStdString(e.getMessage()));
        return false;
    }
}
