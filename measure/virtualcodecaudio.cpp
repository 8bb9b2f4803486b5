// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/virtualcodecaudio.h"

#include "device/virtualcodec.h"
#include "presets/fileaccess.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

// The words function is called on every take, so a register change between takes shows in the next
// recording. The path runs at VirtualAudioPath's default sample rate.
VirtualCodecAudio::VirtualCodecAudio(std::function<RegisterWords()> words, const VirtualAudioOptions& options)
    : m_words(std::move(words))
    , m_path(options)
{
}

// A single stereo device that is the default both ways; error is never set.
std::vector<AudioDeviceInfo> VirtualCodecAudio::devices(QString*)
{
    AudioDeviceInfo d;
    d.name = QString::fromLatin1(kDeviceName);
    d.outputChannels = 2;
    d.inputChannels = 2;
    d.defaultOutput = true;
    d.defaultInput = true;
    return { d };
}

bool VirtualCodecAudio::playAndRecord(const DuplexRequest& request, const std::vector<float>& played,
    std::vector<float>* recorded, const DuplexProgress& progress, const std::atomic<bool>* cancel, QString* error)
{
    const QString name = QString::fromLatin1(kDeviceName);
    // An empty name means the default and is accepted; any other name than kDeviceName is refused.
    if ((!request.outputDevice.isEmpty() && request.outputDevice != name)
        || (!request.inputDevice.isEmpty() && request.inputDevice != name)) {
        *error = QCoreApplication::translate("VirtualCodecAudio", "The virtual codec has only the device \"%1\".")
                     .arg(name);
        return false;
    }
    // No resampling: the request's rate must equal the path's exactly.
    if (request.sampleRate != m_path.sampleRate()) {
        *error = QCoreApplication::translate("VirtualCodecAudio", "The virtual codec runs at %1 Hz only.")
                     .arg(m_path.sampleRate());
        return false;
    }
    // Cancel is checked only here, once. The take itself is computed in one call that cannot be
    // interrupted. The message uses the RtAudioIo context, so it shares that text's translation.
    if (cancel && cancel->load()) {
        *error = QCoreApplication::translate("RtAudioIo", "Cancelled.");
        return false;
    }
    // Every take gets noise of its own, as a real one would.
    *recorded = m_path.process(m_words(), played, m_takes++);
    // Progress is reported once, as complete, with the recording's absolute peak after clipping.
    if (progress) {
        float peak = 0.0f;
        for (float v : *recorded)
            peak = std::max(peak, std::abs(v));
        progress(1.0, peak);
    }
    return true;
}

std::function<RegisterWords()> VirtualCodecAudio::wordsOf(const VirtualCodec* codec)
{
    // The pointer is captured, not the words: each call reads every word afresh, starting from a
    // zero-filled array.
    return [codec] {
        RegisterWords w {};
        for (size_t i = 0; i < w.size(); ++i)
            w[i] = codec->word(int(i));
        return w;
    };
}

bool VirtualCodecAudio::loadTransducer(const QString& path, TargetCurve* curve, QString* error)
{
    QString text;
    QString why;
    // A bounded read, then parseTargetCurve. Each error names the path first, and curve is left
    // alone if the file cannot be read.
    if (!FileAccess::readTextFile(path, FileAccess::kMaxTextBytes, &text, &why)) {
        *error = QStringLiteral("%1: cannot open: %2").arg(path, why);
        return false;
    }
    if (!parseTargetCurve(text, curve, &why)) {
        *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    return true;
}
